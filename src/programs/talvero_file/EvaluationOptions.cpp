/*
 * Turns evaluation settings, given as command-line options or in an INI file, into an
 * EvaluationOptions record. Every option and key first lands in a Pending record. Plain values go
 * straight into the EVALS row. The use code, the rainflow choice, the outer modulus and the layers
 * wait until Finish, which combines them so their order does not matter. ParseEvaluationOptions
 * walks the arguments, hands --config files to ReadConfig and named values to SetValue, then calls
 * Finish once; ReadEvaluationConfig does the same for one file, starting from the caller's
 * options. Each bad value throws ConvertError through Fail, naming the option or the file, section
 * and key.
 */
#include "EvaluationOptions.h"

#include "data/Errors.h"
#include "data/FileAccess.h"
#include "data/NumberText.h"

#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <optional>

namespace talvero::filetool {
namespace {

// What the options said so far; turned into the input record at the end, so that the
// order of --mat, --outer-e and --layer does not matter.
struct Pending {
    // The record being built. The EVALS row and the material list change in place as values
    // arrive; layers are added only in Finish.
    EvaluationOptions options;
    // Set only by an explicit USE value. It beats every use code inferred from the saw flags.
    std::optional<int> useCode;
    // Left empty, it keeps the rainflow bit already held in the row's Use word.
    std::optional<bool> rainflow;
    // Modulus for the material e.Mat. It is applied in Finish, after Mat has its last value.
    std::optional<double> outerE;
    // Which kinds of input were seen. Finish infers the use code from them when no USE was given.
    bool sawLayers = false, sawAreaOrEI = false, sawFactor = false;
    // One layer as given. mat names a material; e holds a modulus that gets a new material in
    // Finish; with neither, the layer takes the outer material.
    struct Layer {
        int n;
        double d;
        std::optional<int> mat;
        std::optional<double> e;
    };
    QList<Layer> layers;
};

// The error text is "option: what", for example "--area: -2 is negative".
[[noreturn]] void Fail(const QString& option, const QString& what) {
    throw ConvertError(QStringLiteral("%1: %2").arg(option, what));
}

// Fails unless ParseReal yields a value, naming the option.
double Real(const QString& option, const QString& text) {
    const auto value = ParseReal(text);
    if (!value) Fail(option, QStringLiteral("\"%1\" is not a number").arg(text));
    return *value;
}

// Area and bending stiffness: a negative value would be reported as if it were zero.
double NotNegative(const QString& option, const QString& text) {
    const double value = Real(option, text);
    if (value < 0) Fail(option, QStringLiteral("%1 is negative").arg(text.trimmed()));
    return value;
}

// The range is inclusive. The cast to int is only reached after the check, so an out-of-range
// value is never truncated.
int Whole(const QString& option, const QString& text, long long low, long long high) {
    const auto value = ParseInteger(text);
    if (!value || *value < low || *value > high)
        Fail(option, QStringLiteral("\"%1\" is not a whole number from %2 to %3")
                         .arg(text)
                         .arg(low)
                         .arg(high));
    return static_cast<int>(*value);
}

// Accepts 1/yes/true/on and 0/no/false/off in any case and with surrounding blanks. Anything else
// reaches the noreturn Fail, so no final return is needed.
bool Flag(const QString& option, const QString& text) {
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("1") || t == QLatin1String("yes") || t == QLatin1String("true") ||
        t == QLatin1String("on"))
        return true;
    if (t == QLatin1String("0") || t == QLatin1String("no") || t == QLatin1String("false") ||
        t == QLatin1String("off"))
        return false;
    Fail(option, QStringLiteral("\"%1\" is neither yes nor no").arg(text));
}

// Names are tried first; any other text must be a number from 0 to 3. For example, both "2" and
// "factor" give 2.
int UseCodeOf(const QString& option, const QString& text) {
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("strands") || t == QLatin1String("layers")) return 0;
    if (t == QLatin1String("area-ei") || t == QLatin1String("areaei")) return 1;
    if (t == QLatin1String("factor")) return 2;
    if (t == QLatin1String("none")) return 3;
    return Whole(option, text, 0, 3);
}

void AddLayer(Pending& p, const QString& option, const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2 || parts.size() > 3)
        Fail(option,
             QStringLiteral("\"%1\" is not STRANDS,DIAMETER[,MATERIAL-ID or E=MODULUS]").arg(text));
    // Strands must be 0..65535. The diameter only has to be a number, so its sign is checked next.
    Pending::Layer layer{Whole(option, parts[0], 0, 65535), Real(option, parts[1]), {}, {}};
    // The evaluation would take the size of a negative diameter without a word.
    if (layer.d < 0)
        Fail(option, QStringLiteral("the strand diameter %1 is negative").arg(parts[1].trimmed()));
    // A third part starting with E= (in any case) is a modulus, as in "7,3.0,E=210000"; otherwise
    // it must be a material ID.
    if (parts.size() == 3) {
        const QString third = parts[2].trimmed();
        if (third.startsWith(QLatin1String("E="), Qt::CaseInsensitive))
            layer.e = Real(option, third.mid(2));
        else
            layer.mat = Whole(option, third, 0, 65535);
    }
    p.layers.append(layer);
    p.sawLayers = true;
}

void AddMaterial(Pending& p, const QString& option, const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2) Fail(option, QStringLiteral("\"%1\" is not ID,MODULUS[,NAME]").arg(text));
    // The name is everything after the second comma. So "4,210000,steel, galvanized" keeps the
    // name "steel, galvanized".
    MaterialRow row{Whole(option, parts[0], 0, 65535), parts.mid(2).join(QLatin1Char(',')),
                    Real(option, parts[1])};
    auto& materials = p.options.Input.Materials;
    // A repeated ID replaces the earlier row as a whole, name included, so the last definition
    // wins.
    for (auto& m : materials)
        if (m.Id == row.Id) {
            m = row;
            return;
        }
    materials.append(row);
}

void SetSNCurve(Pending& p, const QString& option, const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    // Exactly five numbers, assigned in the order A, B, Y, Z, M.
    if (parts.size() != 5) Fail(option, QStringLiteral("\"%1\" is not A,B,Y,Z,M").arg(text));
    EvalsRow& e = p.options.Input.Evals;
    e.A = Real(option, parts[0]);
    e.B = Real(option, parts[1]);
    e.Y = Real(option, parts[2]);
    e.Z = Real(option, parts[3]);
    e.M = Real(option, parts[4]);
}

// One named value, from the command line or the INI file. False when the name is not ours.
bool SetValue(Pending& p, const QString& name, const QString& option, const QString& value) {
    EvalsRow& e = p.options.Input.Evals;
    // Names match in any case, so the INI key "Area" and the option --AREA both reach the area
    // branch.
    const QString n = name.toLower();
    if (n == QLatin1String("a"))
        e.A = Real(option, value);
    else if (n == QLatin1String("b"))
        e.B = Real(option, value);
    else if (n == QLatin1String("y"))
        e.Y = Real(option, value);
    else if (n == QLatin1String("z"))
        e.Z = Real(option, value);
    else if (n == QLatin1String("m"))
        e.M = Real(option, value);
    else if (n == QLatin1String("sn"))
        SetSNCurve(p, option, value);
    else if (n == QLatin1String("use")) {
        // A stored USE word may carry the rainflow bit as well.
        const auto word = ParseInteger(value);
        // A word below 16, or text that is no integer, goes through UseCodeOf instead.
        if (word && *word >= 16) {
            // Only the rainflow bit above a use code 0..3; any other word would be cut to
            // some other code.
            if (*word > 19)
                Fail(option, QStringLiteral("\"%1\" is no use code (0..3, or 16..19 with "
                                            "rainflow)")
                                 .arg(value.trimmed()));
            // The low four bits are the code; for example, 18 gives code 2 with rainflow on.
            p.useCode = static_cast<int>(*word & 0x0F);
            p.rainflow = true;
        } else {
            p.useCode = UseCodeOf(option, value);
        }
    } else if (n == QLatin1String("factor")) {
        e.Factor = Real(option, value);
        // Only marks that a factor was given, for the inference in Finish.
        p.sawFactor = true;
    } else if (n == QLatin1String("area")) {
        e.Area = NotNegative(option, value);
        p.sawAreaOrEI = true;
    } else if (n == QLatin1String("ei")) {
        e.EI = NotNegative(option, value);
        p.sawAreaOrEI = true;
    } else if (n == QLatin1String("stress"))
        e.Stress = Real(option, value);
    else if (n == QLatin1String("temp"))
        e.Temp = Real(option, value);
    else if (n == QLatin1String("dout"))
        e.Dout = Real(option, value);
    else if (n == QLatin1String("dist"))
        e.Dist = Real(option, value);
    else if (n == QLatin1String("mat"))
        e.Mat = Whole(option, value, 0, 65535);
    else if (n == QLatin1String("outer-e"))
        p.outerE = Real(option, value);
    else if (n == QLatin1String("layer"))
        AddLayer(p, option, value);
    else if (n == QLatin1String("material"))
        AddMaterial(p, option, value);
    else if (n == QLatin1String("rainflow"))
        p.rainflow = Flag(option, value);
    else if (n == QLatin1String("nofilter"))
        p.options.DiscardImplausible = !Flag(option, value);
    else
        return false;
    // Reached by every known name. An unknown name has already returned false, which ReadConfig
    // turns into an error.
    return true;
}

QString IniText(const QVariant& value) {
    // QSettings reads "7,3.0,1" as a list.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(u',');
    return value.toString();
}

void ReadConfig(Pending& p, const QString& path) {
    // Existence is checked first, so a missing file is reported rather than read as having no
    // keys.
    if (!QFileInfo::exists(path))
        throw ConvertError(QStringLiteral("%1: the file does not exist").arg(path));
    CheckRegularFile(path, MaxSmallTextFileBytes); // no FIFO, device or huge file
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw ConvertError(QStringLiteral("%1: the file is not an INI file").arg(path));
    // A key before the first section would be dropped without a word.
    if (const QStringList loose = ini.childKeys(); !loose.isEmpty())
        throw ConvertError(
            QStringLiteral("%1: the key %2 stands outside a section").arg(path, loose.first()));
    // Section names match in any case. Each group is entered and left, so its keys are read
    // relative to it.
    for (const QString& group : ini.childGroups()) {
        ini.beginGroup(group);
        const QString section = group.toUpper();
        QStringList keys = ini.childKeys();
        // Layers in the order of their numbers, not of their key texts ("10" after "9").
        std::stable_sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
            // Non-numeric keys, such as every EVALS key, all count as 0. They keep their relative
            // order because the sort is stable.
            return a.toLongLong() < b.toLongLong();
        });
        for (const QString& key : keys) {
            // The error location, for example "conf.ini [EVALS] Area".
            const QString where = QStringLiteral("%1 [%2] %3").arg(path, group, key);
            const QString text = IniText(ini.value(key));
            if (section == QLatin1String("EVALS")) {
                if (!SetValue(p, key, where, text))
                    throw ConvertError(QStringLiteral("%1: unknown key").arg(where));
            } else if (section == QLatin1String("MATERIAL")) {
                // The key is the material ID, so the line ID=E,NAME becomes the option text
                // ID,E,NAME.
                AddMaterial(p, where, key + QLatin1Char(',') + text);
            } else if (section == QLatin1String("LAYERS")) {
                // The key only sets the order; the value holds N,D[,MATERIAL-ID].
                AddLayer(p, where, text);
            } else {
                // Any other section fails at its first key.
                throw ConvertError(QStringLiteral("%1: unknown section [%2]").arg(path, group));
            }
        }
        ini.endGroup();
    }
}

// Settles the use word, the outer modulus and the layers. It is called once per parse, after every
// option and file has been read.
void Finish(Pending& p) {
    EvaluationInput& in = p.options.Input;
    EvalsRow& e = in.Evals;
    // Precedence runs from an explicit USE, then layers (0), then area or EI (1), then factor (2);
    // with none of these, the row's existing code stays.
    int code = e.UseCode();
    if (p.useCode)
        code = *p.useCode;
    else if (p.sawLayers)
        code = 0;
    else if (p.sawAreaOrEI)
        code = 1;
    else if (p.sawFactor)
        code = 2;
    const bool rainflow = p.rainflow.value_or(e.UseRainflow());
    // Use packs the code and the rainflow bit. For example, layers with --rainflow give 0 + 16 =
    // 16.
    e.Use = code + (rainflow ? 16 : 0);

    // Updates the modulus of an existing ID and keeps its name; otherwise it adds a material under
    // this name.
    auto setMaterialE = [&](int id, double modulus, const QString& name) {
        for (auto& m : in.Materials)
            if (m.Id == id) {
                m.E = modulus;
                return;
            }
        in.Materials.append({id, name, modulus});
    };
    // Uses the final Mat, so --outer-e given before --mat still lands on the right material.
    if (p.outerE) setMaterialE(e.Mat, *p.outerE, QStringLiteral("outer layer"));
    // Layers given with a modulus get materials of their own, numbered past every ID used.
    int nextId = e.Mat;
    // This also counts the outer material added just above. For example, Mat 3 and materials 1 and
    // 5 give 5, so the first E= layer gets 6 and the next one 7.
    for (const auto& m : in.Materials)
        nextId = std::max(nextId, m.Id);
    for (const auto& l : p.layers) {
        // A layer without a material uses the outer layer's material.
        LayerRow row{l.n, l.d, l.mat.value_or(e.Mat)};
        if (l.e) {
            row.Mat = ++nextId;
            // The name counts the layers already in the list, so it gives the layer's 1-based
            // position.
            setMaterialE(row.Mat, *l.e, QStringLiteral("layer %1").arg(in.Layers.size() + 1));
        }
        in.Layers.append(row);
    }
}

} // namespace

// Works on a copy and assigns it back only after Finish, so a throw leaves the caller's options as
// they were.
void ReadEvaluationConfig(const QString& path, EvaluationOptions& options) {
    Pending p;
    p.options = options;
    ReadConfig(p, path);
    Finish(p);
    options = p.options;
}

EvaluationOptions ParseEvaluationOptions(QStringList& args) {
    Pending p;
    QStringList rest;
    // Arguments are visited in order. So a later option overrides an earlier one, and a --config
    // file overrides what came before it.
    for (int k = 0; k < args.size(); ++k) {
        const QString arg = args[k];
        if (arg.compare(QLatin1String("/nofilter"), Qt::CaseInsensitive) == 0 ||
            arg.compare(QLatin1String("--nofilter"), Qt::CaseInsensitive) == 0) {
            p.options.DiscardImplausible = false;
            continue;
        }
        if (arg.compare(QLatin1String("--rainflow"), Qt::CaseInsensitive) == 0) {
            p.rainflow = true;
            continue;
        }
        if (arg.compare(QLatin1String("--no-rainflow"), Qt::CaseInsensitive) == 0) {
            p.rainflow = false;
            continue;
        }
        // Anything not starting with -- stays in rest, in its original order: file names,
        // single-dash options and values of other options.
        if (!arg.startsWith(QLatin1String("--"))) {
            rest.append(arg);
            continue;
        }
        QString name = arg.mid(2), value;
        const bool inlineValue = name.contains(QLatin1Char('='));
        if (inlineValue) {
            // section(..., 1) keeps everything after the first '='. So --layer=7,3.0,E=210000
            // gives the value 7,3.0,E=210000.
            value = name.section(QLatin1Char('='), 1);
            name = name.section(QLatin1Char('='), 0, 0);
        }
        static const QStringList ours = {
            QStringLiteral("a"),       QStringLiteral("b"),      QStringLiteral("y"),
            QStringLiteral("z"),       QStringLiteral("m"),      QStringLiteral("sn"),
            QStringLiteral("use"),     QStringLiteral("factor"), QStringLiteral("area"),
            QStringLiteral("ei"),      QStringLiteral("stress"), QStringLiteral("temp"),
            QStringLiteral("dout"),    QStringLiteral("dist"),   QStringLiteral("mat"),
            QStringLiteral("outer-e"), QStringLiteral("layer"),  QStringLiteral("material"),
            QStringLiteral("config")};
        // Unknown -- options stay for the calling command. A separate value after one also stays,
        // since it does not start with --.
        if (!ours.contains(name.toLower())) {
            rest.append(arg);
            continue;
        }
        if (!inlineValue) {
            // The next argument is taken as the value even if it starts with --.
            if (k + 1 >= args.size()) Fail(arg, QStringLiteral("a value is missing"));
            value = args[++k];
        }
        if (name.toLower() == QLatin1String("config"))
            ReadConfig(p, value);
        else
            SetValue(p, name, QLatin1String("--") + name, value);
    }
    // Runs even when no option was given, so the use word still gets its inferred code and
    // rainflow bit.
    Finish(p);
    // args keeps only what was not taken.
    args = rest;
    return p.options;
}

QString EvaluationOptionsHelp() {
    return QStringLiteral(
        "evaluation options (defaults: those of a new evaluation row):\n"
        "  --sn A,B,Y,Z,M | --A V --B V --Y V --Z V --M V   S-N curve\n"
        "  --use strands|area-ei|factor|none (or 0..3)      what gives the factor\n"
        "  --layer N,D[,MATERIAL-ID | ,E=MODULUS]           strand layer (repeat, inner first)\n"
        "  --material ID,E[,NAME]                           strand material (repeat)\n"
        "  --area MM2 --ei NMM2 | --factor K                area and EI, or the factor\n"
        "  --stress N/MM2 --temp C --dout MM --dist MM      tensile stress, temperature,\n"
        "                                                   outer strand diameter, "
        "sensor-clamp distance\n"
        "  --mat ID | --outer-e MODULUS                     material of the outer layer\n"
        "  --rainflow | --no-rainflow                       lifetime from the rainflow matrix\n"
        "  --nofilter                                       keep implausible matrix cells\n"
        "  --config FILE.INI    [EVALS] A= B= ... USE= FACTOR= AREA= EI= STRESS= TEMP= DOUT=\n"
        "                       DIST= MAT= RAINFLOW= NOFILTER=; [MATERIAL] ID=E,NAME;\n"
        "                       [LAYERS] 1=N,D,MATERIAL-ID\n"
        "Without --use, layers choose strands, area or EI choose area-ei, a factor factor.\n");
}

} // namespace talvero::filetool
