#ifndef KZVRX7XNODES_H
#define KZVRX7XNODES_H

#include <QByteArray>

// The visibility tree of one channel page, as data. Each row is one node of
// the page's KWidgetTreeItem tree: the widgets it binds (object names on the
// channel form, or on the Tools form for the two test-point rows), its parent,
// its mask and its parameter row. The model flags switch some rows off
// altogether; resolve_channel_node() applies them, so the rules can be read
// and tested without building a page.

// What a row needs of the model to be shown at all.
enum class KNodeGate {
    always,
    input_mode_row,  // the parameter table has the "Input mode" rows
    threshold_rows,  // the parameter table has the threshold rows
    connection_row,  // the connection row is not hidden by the model
    two_outputs,     // splitting needs both outputs
    outputs,         // the output row needs an output
};

struct KChannelNode
{
    const char *label;    // caption widget, may be null
    const char *editor;   // editor widget, may be null (a caption-only row)
    const char *mark;     // difference mark, may be null
    const char *compare;  // compare field, may be null
    int parent;           // row index of the parent, -1 for the page's tree root
    const char *mask;     // one flag per value of the parent editor
    const char *rtd_mask; // the mask on a model with two sensor types; null: mask
    int param;            // parameter row of channel 1 (channel 2 at + 1), -1 none
    int count;            // visibility rows: -1 one per combo item
    bool children_always;
    bool show_compare;
    KNodeGate gate;
    bool tools;           // the widgets live on the Tools form
};

// What a page is, as far as its tree is concerned.
struct KChannelPageFlags
{
    bool input_mode_row = true;
    bool threshold_rows = true;
    bool hide_connection = true;
    bool rtd_only = false;
    int inputs = 1;
    int outputs = 0;
};

// One node resolved for a page and channel.
struct KResolvedNode
{
    QByteArray mask;
    int param = -1;
    bool children_always = false;
};

extern const KChannelNode channel_nodes[];
extern const int channel_node_count;
// Index of the last row bound to the channel form; the rows after it are the
// Tools rows.
extern const int channel_form_node_last;

KResolvedNode resolve_channel_node(const KChannelNode &node, const KChannelPageFlags &flags, int channel);

#endif // KZVRX7XNODES_H
