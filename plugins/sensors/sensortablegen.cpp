// Build-time generator of the sensor plug-ins' characteristic tables.
//
//   sensortablegen <coefficients.json> <set> <output.cpp>
//
// Evaluates every characteristic of the set (the "plugins" list of the file
// names the sets) at its whole abscissas, rounds each value to the
// characteristic's resolution and writes the set as constant data, so nothing
// is computed when a plug-in loads. The values are written as decimal
// literals of the rounded value; the compiler makes each the nearest float.
// The file's own check values (first, last and reference points) must come
// out of the evaluation, or nothing is written and the build stops.
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace {

const int max_values = 3000; // KSensorCharEntry::values

struct Failure
{
    QString text;
};

[[noreturn]] void fail(const QString &text)
{
    throw Failure{text};
}

struct Segment
{
    double t_min = 0;
    double t_max = 0;
    QVector<double> coefficients; // ascending powers
    bool exponential = false;
    double a0 = 0, a1 = 0, a2 = 0;
};

struct Characteristic
{
    quint32 id = 0;
    QString name;
    int kind = 0;
    double start = 0;
    double step = 0;
    int count = 0;
    int decimals = 0;
    QVector<Segment> segments;
    QHash<qint64, double> pinned; // by abscissa
    QVector<qint64> values;       // rounded, in units of 10^-decimals
};

QString where(const Characteristic &c)
{
    return QStringLiteral("characteristic %1").arg(c.id);
}

QJsonValue member(const QJsonObject &o, const char *key, const QString &context)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        fail(QStringLiteral("%1: \"%2\" is missing").arg(context, QLatin1String(key)));
    return v;
}

double number(const QJsonObject &o, const char *key, const QString &context)
{
    const QJsonValue v = member(o, key, context);
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        fail(QStringLiteral("%1: \"%2\" is not a number").arg(context, QLatin1String(key)));
    return v.toDouble();
}

int whole(const QJsonObject &o, const char *key, const QString &context, int lo, int hi)
{
    const double v = number(o, key, context);
    if (v != std::floor(v) || v < lo || v > hi)
        fail(QStringLiteral("%1: \"%2\" must be a whole number from %3 to %4")
                 .arg(context, QLatin1String(key)).arg(lo).arg(hi));
    return int(v);
}

Segment read_segment(const QJsonValue &value, const QString &context)
{
    if (!value.isObject())
        fail(context + QStringLiteral(": a segment is not an object"));
    const QJsonObject o = value.toObject();
    Segment s;
    s.t_min = number(o, "t_min", context);
    s.t_max = number(o, "t_max", context);
    if (!(s.t_min < s.t_max))
        fail(context + QStringLiteral(": a segment's t_min is not below its t_max"));
    const QJsonValue cs = member(o, "coefficients", context);
    if (!cs.isArray() || cs.toArray().isEmpty())
        fail(context + QStringLiteral(": a segment has no coefficients"));
    for (const QJsonValue &c : cs.toArray()) {
        if (!c.isDouble() || !std::isfinite(c.toDouble()))
            fail(context + QStringLiteral(": a coefficient is not a number"));
        s.coefficients << c.toDouble();
    }
    if (o.contains(QLatin1String("exponential"))) {
        const QJsonValue e = o.value(QLatin1String("exponential"));
        if (!e.isObject())
            fail(context + QStringLiteral(": \"exponential\" is not an object"));
        s.exponential = true;
        s.a0 = number(e.toObject(), "a0", context);
        s.a1 = number(e.toObject(), "a1", context);
        s.a2 = number(e.toObject(), "a2", context);
    }
    return s;
}

// The segment holds t_min <= x < t_max; the last one also its t_max.
const Segment *segment_of(const Characteristic &c, double x)
{
    for (int i = 0; i < c.segments.size(); ++i) {
        const Segment &s = c.segments[i];
        const bool last = i == c.segments.size() - 1;
        if (x >= s.t_min && (x < s.t_max || (last && x == s.t_max)))
            return &s;
    }
    return nullptr;
}

double evaluate(const Segment &s, double x)
{
    double v = 0;
    for (int k = s.coefficients.size() - 1; k >= 0; --k)
        v = v * x + s.coefficients[k];
    if (s.exponential)
        v += s.a0 * std::exp(s.a1 * (x - s.a2) * (x - s.a2));
    return v;
}

// Half away from zero, in units of the resolution.
qint64 rounded(double v, int decimals)
{
    return std::llround(v * std::pow(10.0, decimals));
}

qint64 abscissa_key(double x)
{
    return std::llround(x * 1000.0);
}

Characteristic read_characteristic(const QJsonObject &o)
{
    Characteristic c;
    c.id = quint32(whole(o, "id", QStringLiteral("a characteristic"), 1, 65535));
    const QString context = where(c);
    const QJsonValue name = member(o, "name", context);
    if (!name.isString() || name.toString().isEmpty())
        fail(context + QStringLiteral(": \"name\" is not a text"));
    c.name = name.toString();
    c.kind = whole(o, "kind", context, 1, 4);
    c.start = number(o, "start", context);
    c.step = number(o, "step", context);
    if (!(c.step > 0))
        fail(context + QStringLiteral(": \"step\" must be above 0"));
    c.count = whole(o, "count", context, 1, max_values);
    c.decimals = whole(o, "decimals", context, 0, 6);
    if (o.contains(QLatin1String("end"))
        && number(o, "end", context) != c.start + (c.count - 1) * c.step)
        fail(context + QStringLiteral(": \"end\" is not start + (count - 1) * step"));

    const QJsonValue segments = member(o, "segments", context);
    if (!segments.isArray() || segments.toArray().isEmpty())
        fail(context + QStringLiteral(": no segments"));
    for (const QJsonValue &s : segments.toArray())
        c.segments << read_segment(s, context);

    for (const QJsonValue &p : o.value(QLatin1String("pinned")).toArray()) {
        const QJsonObject pin = p.toObject();
        c.pinned.insert(abscissa_key(number(pin, "t", context)), number(pin, "value", context));
    }

    for (int i = 0; i < c.count; ++i) {
        const double x = c.start + i * c.step;
        double v;
        if (c.pinned.contains(abscissa_key(x))) {
            v = c.pinned.value(abscissa_key(x));
        } else {
            const Segment *s = segment_of(c, x);
            if (!s)
                fail(context + QStringLiteral(": no segment holds %1").arg(x));
            v = evaluate(*s, x);
        }
        if (!std::isfinite(v) || std::fabs(v) * std::pow(10.0, c.decimals) > 1e15)
            fail(context + QStringLiteral(": the value at %1 is out of range").arg(x));
        c.values << rounded(v, c.decimals);
    }
    return c;
}

// The file's check values: the evaluation must give them exactly.
void check(const Characteristic &c, const QJsonObject &o)
{
    const QString context = where(c);
    const QJsonObject checks = o.value(QLatin1String("checks")).toObject();
    auto expect = [&](double x, double value) {
        const double at = (x - c.start) / c.step;
        const int i = int(std::llround(at));
        if (at != i || i < 0 || i >= c.count)
            fail(context + QStringLiteral(": check point %1 is not a table abscissa").arg(x));
        if (c.values[i] != rounded(value, c.decimals))
            fail(context + QStringLiteral(": the table gives %1 at %2, the check value is %3")
                               .arg(double(c.values[i]) / std::pow(10.0, c.decimals))
                               .arg(x).arg(value));
    };
    if (checks.contains(QLatin1String("first")))
        expect(c.start, number(checks, "first", context));
    if (checks.contains(QLatin1String("last")))
        expect(c.start + (c.count - 1) * c.step, number(checks, "last", context));
    for (const QJsonValue &p : checks.value(QLatin1String("points")).toArray()) {
        const QJsonArray pair = p.toArray();
        if (pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble())
            fail(context + QStringLiteral(": a check point is not a pair of numbers"));
        expect(pair[0].toDouble(), pair[1].toDouble());
    }
}

// A C string literal of UTF-8 text; each escaped byte ends its literal, so
// a following hex digit never joins the escape.
QString c_string(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const char ch : text.toUtf8()) {
        const uchar b = uchar(ch);
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '?') {
            out += QLatin1Char(ch);
        } else {
            out += QStringLiteral("\\x%1\" \"").arg(b, 2, 16, QLatin1Char('0'));
        }
    }
    out += QLatin1Char('"');
    return out.replace(QStringLiteral(" \"\""), QString());
}

// The rounded value as a float literal; zero is always +0.
QString literal(qint64 units, int decimals)
{
    if (units == 0)
        return QStringLiteral("0.0f");
    const bool negative = units < 0;
    QString digits = QString::number(negative ? -units : units);
    if (decimals > 0) {
        if (digits.size() <= decimals)
            digits = QString(decimals - digits.size() + 1, QLatin1Char('0')) + digits;
        digits.insert(digits.size() - decimals, QLatin1Char('.'));
    } else {
        digits += QStringLiteral(".0");
    }
    return (negative ? QStringLiteral("-") : QString()) + digits + QLatin1Char('f');
}

QString float_literal(double v)
{
    QString text = QString::number(v, 'g', 9);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text + QLatin1Char('f');
}

QByteArray generate(const QString &json_name, const QString &set)
{
    QFile file(json_name);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read: %1").arg(file.errorString()));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (doc.isNull())
        fail(QStringLiteral("not JSON: %1 at offset %2").arg(error.errorString()).arg(error.offset));
    if (!doc.isObject())
        fail(QStringLiteral("the document is not an object"));
    const QJsonObject root = doc.object();

    const QJsonValue order = root.value(QLatin1String("plugins")).toObject().value(set);
    if (!order.isArray() || order.toArray().isEmpty())
        fail(QStringLiteral("\"plugins\" lists no set \"%1\"").arg(set));

    QHash<quint32, QJsonObject> by_id;
    for (const QJsonValue &v : root.value(QLatin1String("characteristics")).toArray()) {
        const QJsonObject o = v.toObject();
        const quint32 id = quint32(whole(o, "id", QStringLiteral("a characteristic"), 1, 65535));
        if (by_id.contains(id))
            fail(QStringLiteral("characteristic %1 appears twice").arg(id));
        by_id.insert(id, o);
    }

    QString out;
    QTextStream s(&out);
    s << "// Generated by sensortablegen from sensor-coefficients.json: the " << set
      << " set.\n// Do not edit; change the coefficients file instead.\n"
         "#include \"sensortable.h\"\n\nnamespace {\n";
    QStringList names;
    for (const QJsonValue &v : order.toArray()) {
        const quint32 id = quint32(v.toInt());
        if (!by_id.contains(id))
            fail(QStringLiteral("set \"%1\" names characteristic %2, which the file lacks")
                     .arg(set).arg(v.toInt()));
        const QJsonObject o = by_id.value(id);
        if (o.value(QLatin1String("plugin")).toString() != set)
            fail(QStringLiteral("characteristic %1 belongs to another set").arg(id));
        const Characteristic c = read_characteristic(o);
        check(c, o);

        const QString name = QStringLiteral("entry_%1").arg(c.id);
        names << name;
        s << "\n// " << c.name << "\nconst KSensorCharEntry " << name << " = {\n    " << c.id
          << ", " << c_string(c.name) << ", " << c.kind << ", " << float_literal(c.start) << ", "
          << float_literal(c.step) << ", " << c.count << ",\n    {";
        for (int i = 0; i < c.values.size(); ++i)
            s << (i % 10 ? " " : "\n        ") << literal(c.values[i], c.decimals) << ',';
        s << "\n    }\n};\n";
    }
    s << "\n} // namespace\n\nconst KSensorCharEntry *const sensor_table[] = {\n";
    for (const QString &name : qAsConst(names))
        s << "    &" << name << ",\n";
    s << "};\n\nconst int sensor_table_count = " << names.size() << ";\n";
    s.flush();
    return out.toUtf8();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: sensortablegen <coefficients.json> <set> <output.cpp>\n");
        return 2;
    }
    try {
        const QByteArray text = generate(args[1], args[2]);
        // Written whole or not at all: a failed run leaves the last good table.
        QSaveFile out(args[3]);
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
            fail(QStringLiteral("cannot write %1: %2").arg(args[3], out.errorString()));
    } catch (const Failure &f) {
        std::fprintf(stderr, "sensortablegen: %s: %s\n", qPrintable(args[1]), qPrintable(f.text));
        return 1;
    }
    return 0;
}
