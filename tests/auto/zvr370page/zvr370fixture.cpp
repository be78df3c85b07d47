/*
 * Helpers for the ZVR-370 page tests. placed_elements reads the `<use>` elements drawn outside
 * `<defs>` from a diagram's SVG. describe turns that list into one string that is easy to compare
 * and print. make_page builds a page from the plug-in with its widgets already made, and channel
 * returns a channel's form by index.
 */
#include "zvr370fixture.h"

#include "ui_kzvrx7x.h"

#include <QStringList>
#include <QXmlStreamReader>

// Each `<defs>` start adds one to a nesting count and each end takes one away, so only uses
// outside every `<defs>` are listed. The xlink href loses its leading '#'. A missing or
// non-integer x or y becomes 0. For example, `<use xlink:href="#dsp" x="400" y="30"/>` gives {dsp,
// 400, 30}.
QList<Placed> placed_elements(const QByteArray &svg)
{
    QList<Placed> list;
    QXmlStreamReader xml(svg);
    int defs = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("defs"))
            ++defs;
        else if (xml.isEndElement() && xml.name() == QLatin1String("defs"))
            --defs;
        else if (xml.isStartElement() && xml.name() == QLatin1String("use") && defs == 0) {
            const QXmlStreamAttributes a = xml.attributes();
            QString id = a.value(QLatin1String("http://www.w3.org/1999/xlink"), QLatin1String("href")).toString();
            if (id.startsWith(QLatin1Char('#')))
                id.remove(0, 1);
            list.append({id, a.value(QLatin1String("x")).toInt(), a.value(QLatin1String("y")).toInt()});
        }
    }
    // A parse error appends an entry whose id carries the error text, so any comparison against
    // the list fails and shows why.
    if (xml.hasError())
        list.append({QStringLiteral("error: ") + xml.errorString(), 0, 0});
    return list;
}

QString describe(const QList<Placed> &list)
{
    QStringList parts;
    for (const Placed &p : list)
        parts << QStringLiteral("%1@%2,%3").arg(p.id).arg(p.x).arg(p.y);
    return parts.join(QLatin1Char(' '));
}

std::unique_ptr<KZVR370Device> make_page(KZVR370Plug &plug, const QString &model)
{
    // The tests use the widgets at once, as the window has them after opening the page.
    auto page = std::unique_ptr<KZVR370Device>(static_cast<KZVR370Device *>(plug.create_device(model)));
    // When create_device gives null, the empty pointer is returned without building.
    if (page)
        page->ensure_built();
    return page;
}

Ui::KZVRx7x *channel(KZVR370Device &page, int c)
{
    return page.channel_forms.at(c);
}

QString model_name(const char *suffix)
{
    return QString::fromUtf8("\u0417\u0412\u0420-370") + QLatin1String(suffix);
}
