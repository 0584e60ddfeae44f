/*
 * Checks ParseEvaluationOptions and the evaluate command of the built talvero-file tool. The
 * parser takes the evaluation options it recognises out of a QStringList in place and returns the
 * parsed settings. The tests cover the use code it chooses, values read from an INI config file
 * that later command-line options override, and layers with their materials. They also require
 * each ConvertError message to name the option or config key at fault. The last test runs the tool
 * as a separate process and reads the JSON it prints.
 */
#include "programs/talvero_file/EvaluationOptions.h"
#include "data/Errors.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>

using namespace talvero;
using namespace talvero::filetool;

namespace {

// Builds a QStringList from UTF-8 literals so each case can list its arguments inline.
QStringList Args(std::initializer_list<const char*> list) {
    QStringList args;
    for (const char* a : list)
        args << QString::fromUtf8(a);
    return args;
}

} // namespace

TEST(ParseEvaluationOptions, ChoosesWhatToUseFromTheOptionsGiven) {
    struct Case {
        QStringList args;
        int use;
    };
    // The expected codes show layers winning over a factor (0) and an explicit --use overriding
    // both. They also show --rainflow adding 16 and --no-rainflow removing it: 2 becomes 18 and 17
    // becomes 1. A lone file name gives 3, and 'none' with --rainflow gives 19.
    const Case cases[] = {
        {Args({"f.vdt"}), 3},
        {Args({"--factor", "22.5"}), 2},
        {Args({"--area", "80", "--ei=1e7"}), 1},
        {Args({"--layer", "7,3", "--factor", "20"}), 0},
        {Args({"--layer", "7,3", "--use", "factor"}), 2},
        {Args({"--use", "none", "--rainflow"}), 19},
        {Args({"--use", "17"}), 17},
        {Args({"--use", "17", "--no-rainflow"}), 1},
        {Args({"--factor", "20", "--rainflow"}), 18},
    };
    for (const auto& c : cases) {
        // Copied because the parser removes the options it recognises from the list it is given.
        QStringList args = c.args;
        EXPECT_EQ(ParseEvaluationOptions(args).Input.Evals.Use, c.use)
            << c.args.join(' ').toStdString();
    }
}

TEST(ParseEvaluationOptions, TakesItsOwnOptionsAndLeavesTheRest) {
    // Recognised options are taken whether their value follows as a separate argument or after
    // '='. '/NOFILTER' is recognised too and turns the plausibility filter off.
    QStringList args = Args({"-o", "out", "m.vdt", "--sn", "400,250,-0.2,-0.15,14", "/NOFILTER",
                             "--dist", "120", "--stress=45,5", "--unknown", "x"});
    const auto o = ParseEvaluationOptions(args);
    // Only the arguments the parser does not own stay, such as the unknown option and its value,
    // and they keep their original order.
    EXPECT_EQ(args, Args({"-o", "out", "m.vdt", "--unknown", "x"}));
    EXPECT_FALSE(o.DiscardImplausible);
    // The five --sn values fill A, B, Z and M as checked here; the third value is not checked.
    EXPECT_DOUBLE_EQ(o.Input.Evals.A, 400);
    EXPECT_DOUBLE_EQ(o.Input.Evals.B, 250);
    EXPECT_DOUBLE_EQ(o.Input.Evals.Z, -0.15);
    EXPECT_DOUBLE_EQ(o.Input.Evals.M, 14);
    EXPECT_DOUBLE_EQ(o.Input.Evals.Dist, 120);
    // '45,5' reads as 45.5, so a comma is accepted as the decimal separator.
    EXPECT_DOUBLE_EQ(o.Input.Evals.Stress, 45.5);
    EXPECT_DOUBLE_EQ(o.Input.Evals.Temp, 20); // default of a new row
}

TEST(ParseEvaluationOptions, LayersWithMaterialsOrModuli) {
    // A layer's third value is either a material id or 'E=' with a modulus. A layer given only two
    // values takes the material named by --mat, and --outer-e sets that material's modulus.
    QStringList args = Args({"--layer", "1,3.5,2", "--layer", "6,3.5,E=207000", "--layer", "12,3.5",
                             "--material", "2,200000,Steel", "--mat", "4", "--outer-e", "69000"});
    const auto in = ParseEvaluationOptions(args).Input;
    ASSERT_EQ(in.Layers.size(), 3);
    EXPECT_EQ(in.Layers[0].Mat, 2);
    EXPECT_EQ(in.Layers[2].Mat, 4); // without a material: the outer layer's
    // The layer given as E=207000 gets a newly created material whose id differs from both ids
    // named on the command line.
    const int steel2 = in.Layers[1].Mat;
    EXPECT_NE(steel2, 2);
    EXPECT_NE(steel2, 4);
    // Returns the modulus of the material with this id, or -1 if the parser created no such
    // material.
    auto e = [&](int id) {
        for (const auto& m : in.Materials)
            if (m.Id == id) return m.E;
        return -1.0;
    };
    EXPECT_EQ(e(2), 200000);
    EXPECT_EQ(e(steel2), 207000);
    EXPECT_EQ(e(4), 69000);
}

TEST(ParseEvaluationOptions, ConfigFileThenOverridingOptions) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("eval.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The [LAYERS] keys are written out of order on purpose: 10, 2, 1.
    f.write("[EVALS]\nA=460\nUSE=16\nSTRESS=40\nDOUT=3\nNOFILTER=yes\n"
            "[MATERIAL]\n1=70000,Aluminium\n2=200000,Steel\n"
            "[LAYERS]\n10=12,3,1\n2=6,3,2\n1=1,3,2\n");
    f.close();
    // --stress after --config overrides the file's STRESS=40.
    QStringList args = Args({"--config", path.toUtf8().constData(), "--stress", "55"});
    const auto o = ParseEvaluationOptions(args);
    // The config option and its path are consumed as well, so nothing is left.
    EXPECT_TRUE(args.isEmpty());
    EXPECT_DOUBLE_EQ(o.Input.Evals.A, 460);
    EXPECT_DOUBLE_EQ(o.Input.Evals.Stress, 55);
    EXPECT_EQ(o.Input.Evals.Use, 16);
    // NOFILTER=yes in the file turns the filter off just as /NOFILTER does on the command line.
    EXPECT_FALSE(o.DiscardImplausible);
    // The sort is numeric by key. A text sort would put key 10 before key 2, and the layer with N
    // 12 would come second.
    ASSERT_EQ(o.Input.Layers.size(), 3);
    EXPECT_EQ(o.Input.Layers[0].N, 1); // in the order of the layer numbers
    EXPECT_EQ(o.Input.Layers[1].N, 6);
    EXPECT_EQ(o.Input.Layers[2].N, 12);
    EXPECT_EQ(o.Input.Materials.size(), 2);
}

TEST(ParseEvaluationOptions, BadValuesNameTheOption) {
    struct Case {
        QStringList args;
        const char* part;
    };
    // Each case expects a ConvertError whose text contains the given part. That is the option name
    // for an unreadable or refused value, 'missing' when no value follows, and the path problem
    // for a config file.
    const Case cases[] = {
        {Args({"--stress", "abc"}), "--stress"},
        {Args({"--dist"}), "missing"},
        {Args({"--use", "5"}), "--use"},
        {Args({"--layer", "7"}), "--layer"},
        {Args({"--sn", "1,2,3"}), "--sn"},
        {Args({"--config", "/nonexistent/eval.ini"}), "does not exist"},
    };
    for (const auto& c : cases) {
        QStringList args = c.args;
        // ADD_FAILURE rather than an assertion keeps the loop going, so every case is reported.
        try {
            ParseEvaluationOptions(args);
            ADD_FAILURE() << "no error for " << c.args.join(' ').toStdString();
        } catch (const ConvertError& e) {
            EXPECT_TRUE(e.text().contains(QLatin1String(c.part))) << e.text().toStdString();
        }
    }
}

TEST(ParseEvaluationOptions, ConfigValuesThatWouldBeChangedSilentlyAreRefusedByKey) {
    struct Case {
        const char* content;
        const char* part; // the key must be named
    };
    // USE=16 is accepted in the other config test, but 99, 20 and 15 are refused here, as are a
    // negative EI, AREA or layer value. A key before the first section header is reported as
    // standing outside a section.
    const Case cases[] = {
        {"[EVALS]\nUSE=99\n", "[EVALS] USE"},
        {"[EVALS]\nUSE=20\n", "[EVALS] USE"},
        {"[EVALS]\nUSE=15\n", "[EVALS] USE"},
        {"[EVALS]\nEI=-1e7\n", "[EVALS] EI"},
        {"[EVALS]\nAREA=-80\n", "[EVALS] AREA"},
        {"[LAYERS]\n1=6,-3.5,1\n", "[LAYERS] 1"},
        {"A=460\n[EVALS]\nB=250\n", "A stands outside a section"},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const auto& c : cases) {
        // A file of its own per case: QSettings keeps what it read of a path as long as
        // size and time stamp look the same.
        const QString path = dir.filePath(QStringLiteral("eval%1.ini").arg(++n));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        QStringList args = {QStringLiteral("--config"), path};
        try {
            ParseEvaluationOptions(args);
            ADD_FAILURE() << "no error for " << c.content;
        } catch (const ConvertError& e) {
            EXPECT_TRUE(e.text().contains(QLatin1String(c.part)))
                << c.content << ": " << e.text().toStdString();
        }
    }
    // The same mistakes on the command line.
    for (const auto& bad :
         {Args({"--use", "99"}), Args({"--ei", "-1e7"}), Args({"--layer", "6,-3.5"})}) {
        QStringList args = bad;
        EXPECT_THROW(ParseEvaluationOptions(args), ConvertError) << bad.join(' ').toStdString();
    }
    // A FIFO or a device as the file is refused without waiting on it.
    const QString fifo = dir.filePath(QStringLiteral("fifo.ini"));
    // mkfifo returns 0 on success, and 0600 limits the FIFO to its owner.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Reading /dev/zero never reaches an end of file, and opening a FIFO for reading blocks until
    // a writer appears, so both must be refused before any read.
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        QStringList args = {QStringLiteral("--config"), path};
        EXPECT_THROW(ParseEvaluationOptions(args), ConvertError) << path.toStdString();
    }
}

TEST(EvaluateCommand, PrintsTheResultsOfAFileAsJson) {
    struct Case {
        QStringList options;
        bool computable;
    };
    // Only the layer case gives enough to compute. 'strands' and 'none' are expected to fail with
    // a reason, yet still report the measured hours.
    const Case cases[] = {
        {Args({"--layer", "7,3,1", "--layer", "12,3,1", "--material", "1,70000", "--dout", "3",
               "--rainflow"}),
         true},
        {Args({"--use", "strands"}), false},
        // "None": counts per year, but no lifetime that could read as zero years.
        {Args({"--use", "none"}), false},
    };
    for (const auto& c : cases) {
        QProcess tool;
        // The tool's path and the test data file come from compile definitions; evaluate takes the
        // file first and the options after it.
        tool.start(QStringLiteral(TALVERO_RUNTIME_DIR "/talvero-file"),
                   QStringList{QStringLiteral("evaluate"),
                               QStringLiteral(TALVERO_TEST_DATA "/hand_written.VDT")} +
                       c.options);
        // Waits up to 30 seconds for the tool to exit.
        ASSERT_TRUE(tool.waitForFinished(30000));
        // Exit code 0 is expected even for the cases that cannot be computed, because the failure
        // is reported inside the JSON.
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        const QJsonObject o = QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
        EXPECT_EQ(o.value(QStringLiteral("Computable")).toBool(), c.computable);
        if (c.computable) {
            EXPECT_GT(o.value(QStringLiteral("Factor")).toDouble(), 0);
            EXPECT_GT(o.value(QStringLiteral("LifetimePV")).toDouble(), 0);
            EXPECT_EQ(o.value(QStringLiteral("AllowedCycles")).toArray().size(), 2);
            EXPECT_TRUE(o.value(QStringLiteral("UseRainflow")).toBool());
        } else {
            EXPECT_FALSE(o.value(QStringLiteral("Reason")).toString().isEmpty());
            // A factor of -1 and a null LifetimePV mark a result without a factor or lifetime.
            EXPECT_EQ(o.value(QStringLiteral("Factor")).toDouble(), -1);
            EXPECT_TRUE(o.value(QStringLiteral("LifetimePV")).isNull());
        }
        EXPECT_GT(o.value(QStringLiteral("MeasuredHours")).toDouble(), 0);
    }
}
