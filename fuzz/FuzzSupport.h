#pragma once

// Shared by the fuzz targets: the input as a file's content, and a crash with a
// message when a reader breaks a promise instead of raising ConvertError.

#include "data/TextLines.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>

namespace talvero::fuzz {

inline QByteArray Input(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

[[noreturn]] inline void Broken(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

} // namespace talvero::fuzz
