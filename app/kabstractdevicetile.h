#ifndef KABSTRACTDEVICETILE_H
#define KABSTRACTDEVICETILE_H

#include "ktile.h"
#include <QList>

class QPushButton;
namespace Ui { class KAnyDeviceTile; }

// A catalogue tile of a plug-in or a model. A tile with children is a group:
// a click folds its models in or out; a click on a tile without children
// selects it.
class KAbstractDeviceTile : public KTile
{
    Q_OBJECT
public:
    KAbstractDeviceTile(int type_id, int address, QWidget *parent = nullptr);
    ~KAbstractDeviceTile() override;

    void set_address(int address) override;

    int type_id() const { return m_type_id; }
    int address() const { return m_address; }
    bool expanded() const { return m_expanded; }
    QList<KAbstractDeviceTile *> children() const { return m_children; }

    void add_child(KAbstractDeviceTile *tile);
    void remove_child(KAbstractDeviceTile *tile);
    void toggle_children();

    void set_description(const QString &text);
    void set_button_text(const QString &text);
    void set_picture(const QString &path);

    bool connected = false;
    bool extra = false;
    KAbstractDeviceTile *mother = nullptr;

public slots:
    void spec_clicked(bool checked);

protected:
    virtual void setup_ui();
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Scrolls the catalogue that holds this tile so that tile shows.
    void bring_into_view(QWidget *tile);

    Ui::KAnyDeviceTile *form;
    // Bound by setup_ui: the description text and the fold/select button.
    QLabel *picture = nullptr;
    QLabel *description = nullptr;
    QPushButton *button = nullptr;
    bool m_expanded = false;
    int m_type_id;
    int m_address;
    QList<KAbstractDeviceTile *> m_children;
};

#endif // KABSTRACTDEVICETILE_H
