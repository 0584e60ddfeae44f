/*
 * Registers the "version" command at static initialisation; it needs no GUI, prints the program
 * name and TALVERO_VERSION on the command's output, and returns exit code 0.
 */
#include "FileToolCommand.h"

namespace talvero::filetool {
namespace {

const FileToolCommand version("version", "version                 print the program version",
                              false, [](const QStringList&, CommandIO& io) {
                                  io.out << "talvero-file " << TALVERO_VERSION << "\n";
                                  return 0;
                              });

} // namespace
} // namespace talvero::filetool
