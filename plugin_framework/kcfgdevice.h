#ifndef KCFGDEVICE_H
#define KCFGDEVICE_H

#include "kdevice.h"
#include "kwidgettreeitem.h"

class QStackedLayout;
class KConfigNode;

// The table-driven page base of every device page: the page's widget tree,
// the window of configuration-image addresses that the plug-in's parameter
// table covers, reading that window, and configuration files (load, save,
// open for comparison).
class KCfgDevice : public KDevice
{
    Q_OBJECT
public:
    explicit KCfgDevice(int type_id);
    ~KCfgDevice() override;

    // Shows the compare column headed with the compared source.
    virtual void show_compare_header(const QString &source) = 0;
    // Walks ctw (whose store the caller has set), then refreshes the tree.
    virtual void config_to_widgets();
    // Walks wtc over the tree; wtc's store must already be that tree.
    virtual void widgets_to_config(KConfigNode *tree);
    // Parses the text and checks its device type; the caller owns the tree.
    virtual KConfigNode *read_config(bool compare, const QByteArray &text, const QString &file_name);
    virtual bool check_before_write();
    // Refreshes the tree and emits modified(); -1 stands for no single parameter.
    virtual void param_changed(int param_index);

    bool load_config(const QByteArray &text) override;
    bool save_config(QByteArray &out) override;

    // A new frame as the page widget (owned by the device) with a stacked
    // layout, into which the page puts its tab widgets.
    QStackedLayout *create_page();
    void show_done();
    void show_failed();
    // A device read (or a read for a compare) that failed: "Failed" on the
    // progress bar, then "Read device failed!" in a box titled "Error". The
    // pages of every plug-in report it here, so the text and its translation
    // are the same whichever plug-in's translation the program met last.
    // Always false, the result of the failed operation.
    bool report_read_failure();
    // A configuration write the device refused: "Hardware fault or protocol
    // error!" in a box without a title.
    void report_write_failure();
    void select_root_row(int row);
    // image := image_base + image_span bytes of 0xFF indexed by device address,
    // the window read into place. False when the read failed; the image is then
    // all 0xFF.
    bool read_cfg_image(KProto *proto, QByteArray &image);
    // Reads and checks a file for comparison and points ccw at it; the caller
    // walks ccw and deletes the returned tree. Null when the file can't be used.
    KConfigNode *open_compare_file(QIODevice *file);

    // One walk of a transfer functor over the page's tree: the shared functor
    // is pointed at the store and at this page (hooks and overriders read it
    // there), and a copy walks, so that a change slot running a walk of its
    // own can't swap the store under this one.
    template <class Functor>
    void walk(Functor &shared, void *data)
    {
        shared.data = data;
        shared.device = this;
        Functor copy = shared;
        tree_root->apply(copy);
    }

    KWidgetTreeItem *tree_root;
    quint16 image_span;
    quint16 image_base;

private:
    void refuse_file();
};

#endif // KCFGDEVICE_H
