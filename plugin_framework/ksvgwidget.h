#ifndef KSVGWIDGET_H
#define KSVGWIDGET_H

#include <QByteArray>
#include <QString>
#include <QSvgWidget>

// A device picture that keeps its aspect ratio when a layout asks for a
// height for a width, and can show English labels in place of the Russian
// ones drawn into the pictures.
class KSvgWidget : public QSvgWidget
{
    Q_OBJECT
public:
    explicit KSvgWidget(QWidget *parent = nullptr);

    int heightForWidth(int width) const override;
    int widthForHeight(int height) const;
    void update_aspect();
    void load_svg(const QByteArray &svg, bool translate);
    void load_svg_file(const QString &path, bool translate);
    static void replace_all(QByteArray &bytes, const QByteArray &what, const char *by);
    // The file or resource of the picture shown, as load_svg_file was given
    // it; empty while the picture came as bytes.
    QString loaded_path() const { return last_path; }

    double aspect = -1; // height / width of the picture; -1 while unknown

private:
    // Loads the bytes unless they are the picture already shown.
    void load_if_changed(const QByteArray &svg);

    QString last_path;
    // Digest of the bytes shown: pages redraw the same picture several times
    // while they are built, and parsing it again is most of their time.
    QByteArray shown_digest;
};

#endif // KSVGWIDGET_H
