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
#include "kwholefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace {

const int max_values = 3000; // KSensorCharEntry::values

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

// A C string literal of UTF-8 text; each escaped byte ends its literal, so
// a following hex digit never joins the escape.
QString c_string(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const char ch : text.toUtf8()) {
        const uchar b = uchar(ch);
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '?')
            out += QLatin1Char(ch);
        else
            out += QStringLiteral("\\x%1\" \"").arg(b, 2, 16, QLatin1Char('0'));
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

// Reads the coefficients file and writes one set's table. Every step
// answers false after recording the first reason in error.
class Generator
{
public:
    bool generate(const QString &json_name, const QString &set, QByteArray *text);

    QString error;

private:
    bool fail(const QString &text)
    {
        if (error.isEmpty())
            error = text;
        return false;
    }
    bool member(const QJsonObject &o, const char *key, const QString &context, QJsonValue *v);
    bool number(const QJsonObject &o, const char *key, const QString &context, double *v);
    bool whole(const QJsonObject &o, const char *key, const QString &context, int lo, int hi, int *v);
    bool read_segment(const QJsonValue &value, const QString &context, Segment *s);
    bool read_characteristic(const QJsonObject &o, Characteristic *c);
    bool check(const Characteristic &c, const QJsonObject &o);
    bool expect(const Characteristic &c, double x, double value);
};

bool Generator::member(const QJsonObject &o, const char *key, const QString &context, QJsonValue *v)
{
    *v = o.value(QLatin1String(key));
    if (v->isUndefined() || v->isNull())
        return fail(QStringLiteral("%1: \"%2\" is missing").arg(context, QLatin1String(key)));
    return true;
}

bool Generator::number(const QJsonObject &o, const char *key, const QString &context, double *v)
{
    QJsonValue value;
    if (!member(o, key, context, &value))
        return false;
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return fail(QStringLiteral("%1: \"%2\" is not a number").arg(context, QLatin1String(key)));
    *v = value.toDouble();
    return true;
}

bool Generator::whole(const QJsonObject &o, const char *key, const QString &context, int lo,
                      int hi, int *v)
{
    double d = 0;
    if (!number(o, key, context, &d))
        return false;
    if (d != std::floor(d) || d < lo || d > hi)
        return fail(QStringLiteral("%1: \"%2\" must be a whole number from %3 to %4")
                        .arg(context, QLatin1String(key)).arg(lo).arg(hi));
    *v = int(d);
    return true;
}

bool Generator::read_segment(const QJsonValue &value, const QString &context, Segment *s)
{
    if (!value.isObject())
        return fail(context + QStringLiteral(": a segment is not an object"));
    const QJsonObject o = value.toObject();
    if (!number(o, "t_min", context, &s->t_min) || !number(o, "t_max", context, &s->t_max))
        return false;
    if (!(s->t_min < s->t_max))
        return fail(context + QStringLiteral(": a segment's t_min is not below its t_max"));
    QJsonValue cs;
    if (!member(o, "coefficients", context, &cs))
        return false;
    if (!cs.isArray() || cs.toArray().isEmpty())
        return fail(context + QStringLiteral(": a segment has no coefficients"));
    for (const QJsonValue &c : cs.toArray()) {
        if (!c.isDouble() || !std::isfinite(c.toDouble()))
            return fail(context + QStringLiteral(": a coefficient is not a number"));
        s->coefficients << c.toDouble();
    }
    if (o.contains(QLatin1String("exponential"))) {
        const QJsonValue e = o.value(QLatin1String("exponential"));
        if (!e.isObject())
            return fail(context + QStringLiteral(": \"exponential\" is not an object"));
        s->exponential = true;
        return number(e.toObject(), "a0", context, &s->a0)
               && number(e.toObject(), "a1", context, &s->a1)
               && number(e.toObject(), "a2", context, &s->a2);
    }
    return true;
}

bool Generator::read_characteristic(const QJsonObject &o, Characteristic *c)
{
    int id = 0;
    if (!whole(o, "id", QStringLiteral("a characteristic"), 1, 65535, &id))
        return false;
    c->id = quint32(id);
    const QString context = QStringLiteral("characteristic %1").arg(id);
    QJsonValue name;
    if (!member(o, "name", context, &name))
        return false;
    if (!name.isString() || name.toString().isEmpty())
        return fail(context + QStringLiteral(": \"name\" is not a text"));
    c->name = name.toString();
    if (!whole(o, "kind", context, 1, 4, &c->kind) || !number(o, "start", context, &c->start)
        || !number(o, "step", context, &c->step))
        return false;
    if (!(c->step > 0))
        return fail(context + QStringLiteral(": \"step\" must be above 0"));
    if (!whole(o, "count", context, 1, max_values, &c->count)
        || !whole(o, "decimals", context, 0, 6, &c->decimals))
        return false;
    if (o.contains(QLatin1String("end"))) {
        double end = 0;
        if (!number(o, "end", context, &end))
            return false;
        if (end != c->start + (c->count - 1) * c->step)
            return fail(context + QStringLiteral(": \"end\" is not start + (count - 1) * step"));
    }

    QJsonValue segments;
    if (!member(o, "segments", context, &segments))
        return false;
    if (!segments.isArray() || segments.toArray().isEmpty())
        return fail(context + QStringLiteral(": no segments"));
    for (const QJsonValue &v : segments.toArray()) {
        Segment s;
        if (!read_segment(v, context, &s))
            return false;
        c->segments << s;
    }

    for (const QJsonValue &p : o.value(QLatin1String("pinned")).toArray()) {
        double t = 0, value = 0;
        if (!number(p.toObject(), "t", context, &t) || !number(p.toObject(), "value", context, &value))
            return false;
        c->pinned.insert(abscissa_key(t), value);
    }

    for (int i = 0; i < c->count; ++i) {
        const double x = c->start + i * c->step;
        double v;
        if (c->pinned.contains(abscissa_key(x))) {
            v = c->pinned.value(abscissa_key(x));
        } else {
            const Segment *s = segment_of(*c, x);
            if (!s)
                return fail(context + QStringLiteral(": no segment holds %1").arg(x));
            v = evaluate(*s, x);
        }
        if (!std::isfinite(v) || std::fabs(v) * std::pow(10.0, c->decimals) > 1e15)
            return fail(context + QStringLiteral(": the value at %1 is out of range").arg(x));
        c->values << rounded(v, c->decimals);
    }
    return true;
}

bool Generator::expect(const Characteristic &c, double x, double value)
{
    const QString context = QStringLiteral("characteristic %1").arg(c.id);
    const double at = (x - c.start) / c.step;
    const qint64 i = std::llround(at);
    if (at != double(i) || i < 0 || i >= c.count)
        return fail(context + QStringLiteral(": check point %1 is not a table abscissa").arg(x));
    if (c.values[int(i)] != rounded(value, c.decimals))
        return fail(context + QStringLiteral(": the table gives %1 at %2, the check value is %3")
                                  .arg(double(c.values[int(i)]) / std::pow(10.0, c.decimals))
                                  .arg(x).arg(value));
    return true;
}

// The file's check values: the evaluation must give them exactly.
bool Generator::check(const Characteristic &c, const QJsonObject &o)
{
    const QString context = QStringLiteral("characteristic %1").arg(c.id);
    const QJsonObject checks = o.value(QLatin1String("checks")).toObject();
    double v = 0;
    if (checks.contains(QLatin1String("first"))
        && !(number(checks, "first", context, &v) && expect(c, c.start, v)))
        return false;
    if (checks.contains(QLatin1String("last"))
        && !(number(checks, "last", context, &v) && expect(c, c.start + (c.count - 1) * c.step, v)))
        return false;
    for (const QJsonValue &p : checks.value(QLatin1String("points")).toArray()) {
        const QJsonArray pair = p.toArray();
        if (pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble())
            return fail(context + QStringLiteral(": a check point is not a pair of numbers"));
        if (!expect(c, pair[0].toDouble(), pair[1].toDouble()))
            return false;
    }
    return true;
}

bool Generator::generate(const QString &json_name, const QString &set, QByteArray *text)
{
    QFile file(json_name);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read: %1").arg(file.errorString()));
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    if (doc.isNull())
        return fail(QStringLiteral("not JSON: %1 at offset %2").arg(parse.errorString()).arg(parse.offset));
    if (!doc.isObject())
        return fail(QStringLiteral("the document is not an object"));
    const QJsonObject root = doc.object();

    const QJsonValue order = root.value(QLatin1String("plugins")).toObject().value(set);
    if (!order.isArray() || order.toArray().isEmpty())
        return fail(QStringLiteral("\"plugins\" lists no set \"%1\"").arg(set));

    QHash<quint32, QJsonObject> by_id;
    for (const QJsonValue &v : root.value(QLatin1String("characteristics")).toArray()) {
        const QJsonObject o = v.toObject();
        int id = 0;
        if (!whole(o, "id", QStringLiteral("a characteristic"), 1, 65535, &id))
            return false;
        if (by_id.contains(quint32(id)))
            return fail(QStringLiteral("characteristic %1 appears twice").arg(id));
        by_id.insert(quint32(id), o);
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
            return fail(QStringLiteral("set \"%1\" names characteristic %2, which the file lacks")
                            .arg(set).arg(v.toInt()));
        const QJsonObject o = by_id.value(id);
        if (o.value(QLatin1String("plugin")).toString() != set)
            return fail(QStringLiteral("characteristic %1 belongs to another set").arg(id));
        Characteristic c;
        if (!read_characteristic(o, &c) || !check(c, o))
            return false;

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
    *text = out.toUtf8();
    return true;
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
    Generator generator;
    QByteArray text;
    bool ok = generator.generate(args[1], args[2], &text);
    if (ok) {
        // Written whole or not at all: a failed run leaves the last good table.
        QString reason;
        ok = KWholeFile::write(args[3], text, &reason);
        if (!ok)
            generator.error = QStringLiteral("cannot write %1: %2").arg(args[3], reason);
    }
    if (!ok) {
        std::fprintf(stderr, "sensortablegen: %s: %s\n", qPrintable(args[1]),
                     qPrintable(generator.error));
        return 1;
    }
    return 0;
}
