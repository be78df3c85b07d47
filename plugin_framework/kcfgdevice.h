#ifndef KCFGDEVICE_H
#define KCFGDEVICE_H

#include "kdevice.h"
#include "kwidgettreeitem.h"

#include <QHash>

#include <functional>

class QGridLayout;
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
    // What a page offers the window besides its editors: each flag answers
    // one of the device interface's can_ questions.
    enum Offer {
        SaveConfig = 0x001,
        OpenConfig = 0x002,
        CompareFile = 0x004,
        CompareDevice = 0x008,
        WriteDevice = 0x010,
        ReadDevice = 0x020,
        WriteDump = 0x040,
        ReadDump = 0x080,
        Upgrade = 0x100,
        SetSerial = 0x200,
        // Files, reading and writing the device, comparing with either, dumps.
        ConfigOffers = SaveConfig | OpenConfig | CompareFile | CompareDevice | WriteDevice
                       | ReadDevice | WriteDump | ReadDump
    };
    Q_DECLARE_FLAGS(Offers, Offer)

    explicit KCfgDevice(int type_id, Offers offers = {});
    ~KCfgDevice() override;

    // The transfer functors' way to show_compared_value, as to the value
    // hooks: they are no members of the page. Builds the page first.
    void run_show_compared_value(KWidgetTreeItem *item, int param_index, float value)
    {
        ensure_built();
        show_compared_value(item, param_index, value);
    }

protected:
    // The hooks below read and fill the page's editors, which a page that
    // defers its build has not made yet; the page's operations call them.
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
    // Shows a compared value (a row's value as shown, from the image or a
    // file) in the item's compare widget: through value_to_widget, then in
    // the editor's form. The compare functors call it for every row they
    // compare; a page whose editor can't name every stored value (a combo
    // offering part of a list) shows those rows itself.
    virtual void show_compared_value(KWidgetTreeItem *item, int param_index, float value);

public:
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
    // A configuration write that did not reach the device: "Write device
    // failed!" in a box titled "Error", then "Failed" on the progress bar.
    // Always false, the result of the failed write.
    bool report_write_device_failure();
    // The compare columns of a form's grid: column 3 the gap before the
    // compared value (`lead` wide), 4 the value, 5 the gap after it. Hidden,
    // they give their room back to the editors.
    static void show_compare_columns(QGridLayout *grid, bool shown, int lead = 5);
    // image := image_base + image_span bytes of 0xFF indexed by device address,
    // the window read into place. False when the read failed; the image is then
    // all 0xFF.
    bool read_cfg_image(KProto *proto, QByteArray &image);

    KWidgetTreeItem *tree_root;
    quint16 image_span;
    quint16 image_base;

protected:
    // A new frame as the page widget (owned by the device) with a stacked
    // layout, into which the page's build puts its tab widgets. Only a build
    // may make it: one made before would be replaced by the build's, unowned.
    QStackedLayout *create_page();
    void select_root_row(int row);
    // Reads and checks a file for comparison and points ccw at it; the caller
    // walks ccw and deletes the returned tree. Null when the file can't be used.
    KConfigNode *open_compare_file(QIODevice *file);
    // A compare that starts while another is shown (the window offers both
    // compare buttons until Back) ends that one first, as Back would: where
    // the new compare has nothing to show (a channel or a list its file
    // lacks), the old one's header, values and marks would stay. Called once
    // the new compare is sure to be shown: one that fails leaves the old on.
    void end_shown_compare();

    // One walk of a transfer functor over the page's tree: the shared functor
    // is pointed at the store and at this page (hooks and overriders read it
    // there), and a copy walks, so that a change slot running a walk of its
    // own can't swap the store under this one.
    // A transfer needs the editors the build makes; walks run from the
    // page's operations, which the doors reach only on a built page.
    template <class Functor>
    void walk(Functor &shared, void *data)
    {
        Q_ASSERT(is_built());
        shared.data = data;
        shared.device = this;
        Functor copy = shared;
        tree_root->apply(copy);
    }

public:
    // The value, in a file's form, that a row takes when a file gives it
    // none: what a fresh page of this model holds after Reset defaults,
    // adjusted by the page to what the file's other rows chose. The load
    // walk asks it here.
    void run_absent_row_value(QWidget *editor, int param_index, float *value);

protected:
    // The page's answer for run_absent_row_value. *value comes in as the
    // fresh page's value of the row (the table's default where the fresh
    // page had none); a page whose fresh value hangs on other rows says
    // what those rows, as the walk has set them so far, make of it.
    virtual void absent_row_value(QWidget *editor, int param_index, float *value);
    // Keeps the values of root's rows as they are now; the page's own trees
    // beside tree_root are kept by the page's fresh_page_built.
    void keep_fresh_values(KWidgetTreeItem *root);
    // Takes the mark of a value read or loaded that its editor could not
    // hold off the editors of root's rows (those `resets` names, every one
    // without it). Reset defaults calls it first: the values it puts in are
    // the page's own, and an editor whose default is the value it already
    // showed emits no change, so the mark would stay on a value a fresh
    // page shows unmarked. A mark the reset itself gives stays.
    void drop_value_marks(KWidgetTreeItem *root,
                          const std::function<bool(const QWidget *editor)> &resets = {});
    void fresh_page_built() override;

    bool can_save_config() override { return offers & SaveConfig; }
    bool can_open_config() override { return offers & OpenConfig; }
    bool can_compare_file() override { return offers & CompareFile; }
    bool can_compare_device() override { return offers & CompareDevice; }
    bool can_write_device() override { return offers & WriteDevice; }
    bool can_read_device() override { return offers & ReadDevice; }
    bool can_write_dump() override { return offers & WriteDump; }
    bool can_read_dump() override { return offers & ReadDump; }
    bool can_upgrade() override { return offers & Upgrade; }
    bool can_set_serial() override { return offers & SetSerial; }
    bool load_config(const QByteArray &text) override;
    bool save_config(QByteArray &out) override;

private:
    void refuse_file();

    const Offers offers;
    // A fresh page's rows in a file's form, by parameter index.
    QHash<int, float> fresh_values;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(KCfgDevice::Offers)

#endif // KCFGDEVICE_H
