/*
 * Checks that every upper-case abbreviation on a converter channel page is explained in that
 * channel's legend. converter_legend_fault builds each model's page from a device plug-in and
 * passes each channel and its legend to unexplained_abbreviations. The first fault ends the walk
 * and is returned as the model name and a reason.
 */
#include "abbreviations.h"

#include "kdevice.h"
#include "kdeviceinterface.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>

#include <memory>

QStringList unexplained_abbreviations(const QWidget *root, const QLabel *legend)
{
    QTextDocument document;
    // The legend is rich text, so its plain form lets entries be matched without markup in the
    // way.
    document.setHtml(legend->text());
    const QString explained = document.toPlainText();
    // Two or more capitals in a row, Cyrillic included through the Unicode option: "ABC" matches,
    // "Abc" and "A" do not.
    static const QRegularExpression word(QStringLiteral("\\b\\p{Lu}{2,}\\b"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QStringList missing;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (label == legend)
            continue;
        QTextDocument text;
        text.setHtml(label->text());
        QRegularExpressionMatchIterator it = word.globalMatch(text.toPlainText());
        while (it.hasNext()) {
            const QString abbreviation = it.next().captured();
            // An abbreviation counts as explained only when the legend has it followed by " - ",
            // and it is listed again for each repeat.
            if (!explained.contains(abbreviation + QStringLiteral(" - ")))
                missing << abbreviation + QStringLiteral(" (") + label->objectName() + QLatin1Char(')');
        }
    }
    return missing;
}

QString converter_legend_fault(KDeviceInterface *plugin)
{
    for (const QString &name : plugin->device_list()) {
        std::unique_ptr<KDevice> page(plugin->create_device(name));
        if (!page)
            return name + QStringLiteral(": no page");
        page->ensure_built();
        const QList<QWidget *> channels = page->page->findChildren<QWidget *>(QStringLiteral("KZVRx7x"));
        if (channels.isEmpty())
            return name + QStringLiteral(": no channel page");
        for (const QWidget *channel : channels) {
            auto legend = channel->findChild<QLabel *>(QStringLiteral("squirrel_desc"));
            if (!legend)
                return name + QStringLiteral(": no legend");
            // This check reads the raw legend text, markup included, not its plain form.
            if (!legend->text().contains(QStringLiteral("ТК - ")))
                return name + QStringLiteral(": the legend does not explain ТК");
            const QStringList missing = unexplained_abbreviations(channel, legend);
            if (!missing.isEmpty())
                return name + QStringLiteral(": ") + missing.join(QStringLiteral(", "));
        }
    }
    // An empty string means every model passed.
    return QString();
}
