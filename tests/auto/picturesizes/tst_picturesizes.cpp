// The pictures of every page in the window on a 1024 x 768 screen, in both
// languages: a Russian picture is drawn at no less than 0.65 of its English
// size on the same tab (the longer Russian settings leave it less room: a
// converter's channel diagram stands beside them, where the rows a value
// shows move nothing, at 0.7 of the English one), the diagrams of one page share one scale, and the
// ZVR-460-202 rack is drawn at least twice as large as it was when the
// Russian settings squeezed it (218 x 152).
#include <QHash>
#include <QProcess>
#include <QtTest>

#include <algorithm>

namespace {

struct Shown
{
    QString model;
    int tab = 0;
    QString name;
    int width = 0;
    int height = 0;
    int own_width = 0;

    double scale() const { return double(width) / own_width; }
};

using Measures = QHash<QString, Shown>; // by place, tab and picture

QString key(const QString &place, int tab, const QString &name)
{
    return place + QLatin1Char('|') + QString::number(tab) + QLatin1Char('|') + name;
}

bool measure(const QString &program, Measures *measures, QString *error)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, QStringList());
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        *error = QStringLiteral("%1 failed: %2").arg(program, process.errorString());
        return false;
    }
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() != 7)
            continue;
        Shown shown{f[1], f[2].toInt(), f[3], f[4].toInt(), f[5].toInt(), f[6].toInt()};
        measures->insert(key(f[0], shown.tab, shown.name), shown);
    }
    if (measures->isEmpty()) {
        *error = program + QStringLiteral(" showed no picture");
        return false;
    }
    return true;
}

QString size_text(const Shown &shown)
{
    return QStringLiteral("%1x%2").arg(shown.width).arg(shown.height);
}

} // namespace

class tst_picturesizes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void russian_near_english_data();
    void russian_near_english();
    void one_scale_per_page_data();
    void one_scale_per_page();
    void rack_twice_as_large();

private:
    Measures russian;
    Measures english;
};

void tst_picturesizes::initTestCase()
{
    QString error;
    QVERIFY2(measure(QStringLiteral(MEASURE_ENGLISH), &english, &error), qPrintable(error));
    QVERIFY2(measure(QStringLiteral(MEASURE_RUSSIAN), &russian, &error), qPrintable(error));
}

void tst_picturesizes::russian_near_english_data()
{
    QTest::addColumn<QString>("where");
    QStringList keys = english.keys();
    keys.sort();
    for (const QString &where : qAsConst(keys)) {
        const Shown &shown = english[where];
        QTest::newRow(qPrintable(QStringLiteral("%1 tab %2 %3").arg(shown.model).arg(shown.tab).arg(shown.name)))
            << where;
    }
}

void tst_picturesizes::russian_near_english()
{
    QFETCH(QString, where);
    const Shown en = english.value(where);
    QVERIFY2(russian.contains(where), "not shown in Russian");
    const Shown ru = russian.value(where);
    QVERIFY2(ru.width >= 0.65 * en.width && ru.height >= 0.65 * en.height,
             qPrintable(QStringLiteral("%1 in Russian, %2 in English").arg(size_text(ru), size_text(en))));
}

void tst_picturesizes::one_scale_per_page_data()
{
    // A picture of the same name on several tabs of a page: the channel
    // diagrams.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");
    for (const QString &language : {QStringLiteral("russian"), QStringLiteral("english")}) {
        const Measures &measures = language == QLatin1String("russian") ? russian : english;
        QHash<QString, int> tabs;
        QHash<QString, QString> models;
        for (auto it = measures.cbegin(); it != measures.cend(); ++it) {
            const QString place = it.key().section(QLatin1Char('|'), 0, 0);
            tabs[place + QLatin1Char('|') + it->name] += 1;
            models[place] = it->model;
        }
        QStringList pages = tabs.keys();
        pages.sort();
        for (const QString &page : qAsConst(pages)) {
            if (tabs.value(page) < 2)
                continue;
            const QString place = page.section(QLatin1Char('|'), 0, 0);
            const QString name = page.section(QLatin1Char('|'), 1);
            const QString model = models.value(place);
            QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(language, model, name)))
                << language << place << name;
        }
    }
}

void tst_picturesizes::one_scale_per_page()
{
    QFETCH(QString, language);
    QFETCH(QString, page);
    QFETCH(QString, name);
    const Measures &measures = language == QLatin1String("russian") ? russian : english;
    QStringList seen;
    double least = 1e9;
    double most = 0;
    for (auto it = measures.cbegin(); it != measures.cend(); ++it) {
        if (!it.key().startsWith(page + QLatin1Char('|')) || it->name != name)
            continue;
        least = std::min(least, it->scale());
        most = std::max(most, it->scale());
        seen << QStringLiteral("tab %1: %2").arg(it->tab).arg(size_text(*it));
    }
    // Apart by rounding at most.
    QVERIFY2(most - least <= 0.01 * least, qPrintable(seen.join(QStringLiteral(", "))));
}

void tst_picturesizes::rack_twice_as_large()
{
    bool found = false;
    for (const Shown &shown : qAsConst(russian)) {
        if (shown.model != QLatin1String("ZVR-460-202") || shown.name != QLatin1String("background_label"))
            continue;
        found = true;
        QVERIFY2(shown.width >= 2 * 218 && shown.height >= 2 * 152, qPrintable(size_text(shown)));
    }
    QVERIFY(found);
}

QTEST_MAIN(tst_picturesizes)
#include "tst_picturesizes.moc"
