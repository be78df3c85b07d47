#ifndef KSVGWIDGET_H
#define KSVGWIDGET_H

#include <QByteArray>
#include <QString>
#include <QSvgWidget>

#include <functional>

class QSvgRenderer;

// A device picture that keeps its aspect ratio when a layout asks for a
// height for a width, and can show English labels in place of the Russian
// ones drawn into the pictures.
//
// Pages redraw their pictures many times while they are built and while
// their editors take values, mostly on tabs nobody looks at. So a picture is
// parsed only when it is needed (the widget is shown or painted, or someone
// asks for its size or its renderer) and only when its bytes differ from
// the ones already parsed.
class KSvgWidget : public QSvgWidget
{
    Q_OBJECT
public:
    explicit KSvgWidget(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;
    int widthForHeight(int height) const;
    // Height / width of the picture; -1 while unknown.
    double aspect() const;
    // The renderer holding the picture shown. It hides the base class's
    // accessor so that a caller reading the picture never sees one that
    // still waits to be parsed.
    QSvgRenderer *renderer() const;
    // The bytes of the picture shown, made now if it waits to be made: what
    // two widgets draw compares exactly by them, where renderings of labels
    // may part by a fraction of a pixel.
    QByteArray svg_bytes() const;

    void load_svg(const QByteArray &svg, bool translate);
    void load_svg_file(const QString &path, bool translate);
    // A picture made only when it is needed: a page whose picture follows its
    // editors gives this on every change, and make runs once, when the
    // widget needs the picture. make must stay callable while the widget
    // lives.
    void load_svg_when_needed(std::function<QByteArray()> make, bool translate);
    static void replace_all(QByteArray &bytes, const QByteArray &what, const char *by);
    // The file or resource of the picture shown, as load_svg_file was given
    // it; empty while the picture came as bytes.
    QString loaded_path() const { return last_path; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Parses the bytes last given unless they are the ones parsed already.
    void parse_wanted() const;
    void parse_now();
    void want(const QByteArray &svg, bool translate);

    QString last_path;
    QByteArray wanted; // the bytes last given, labels swapped
    QByteArray parsed; // the bytes the renderer holds
    bool stale = false;       // wanted differs from parsed
    bool parsed_once = false; // parsed holds what the renderer was given
    std::function<QByteArray()> maker; // makes the wanted bytes; empty once they are made
    bool maker_translate = false;
    double cached_aspect = -1;
};

#endif // KSVGWIDGET_H
