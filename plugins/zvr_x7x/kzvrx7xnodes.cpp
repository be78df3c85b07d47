#include "kzvrx7xnodes.h"

namespace {
enum Row {
    input, threshold_mode, high_threshold, low_threshold, sensor_type, characteristic, base_resistance,
    t_max, t_min, u_max, u_min, r_max, r_min, tc_base, tc_temp, connection, wire_comp, wire_temp, wire_res,
    splitting, banner, output, threshold_delay, sample_frequency, output_action, filter, avg_window,
    ab_power, ab_alpha, ab_beta, glitch, glitch_duration, ref_point_count, ref_table_offset, row_count
};
constexpr int root = -1;
constexpr KNodeGate always = KNodeGate::always;
} // namespace

// Children are attached in table order: under Input the threshold mode comes
// before the sensor type, under the sensor type the connection row after the
// two cold-junction rows. Masks of the sensor type's children follow its items:
// thermoresistance, thermocouple, voltage, resistance (thermoresistance and
// resistance on a model with two sensor types).
const KChannelNode channel_nodes[] = {
    // label, editor, mark, compare, parent, mask, rtd mask, param, count, children always, show compare, gate, tools
    {"inputLabel", "inputCombo", "inputH", "inputCmp", root, "11", nullptr, 50, -1, true, true,
     KNodeGate::input_mode_row, false},
    {"threshold_label", "threshold_combo", "threshold_h", "threshold_cmp", input, "01", nullptr, 52, -1, false,
     true, KNodeGate::threshold_rows, false},
    {"high_threshold_label", "high_threshold_spin", "high_threshold_h", "high_threshold_cmp", threshold_mode,
     "0101", nullptr, 58, -1, false, true, KNodeGate::threshold_rows, false},
    {"low_threshold_label", "low_threshold_spin", "low_threshold_h", "low_threshold_cmp", threshold_mode,
     "0011", nullptr, 56, -1, false, true, KNodeGate::threshold_rows, false},
    {"sensorTypeLabel", "sensorTypeCombo", "sensorTypeH", "sensorTypeCmp", input, "01", nullptr, -1, -1, false,
     true, always, false},
    {"sensorCharLabel", "sensorCharCombo", "sensorCharH", "sensorCharCmp", sensor_type, "1100", "10", -1, 0,
     false, true, always, false},
    {"sensor_base_label", "sensor_base_combo", "sensor_base_h", "sensor_base_cmp", sensor_type, "1000", "10", 2,
     0, false, true, always, false},
    {"t_max_label", "t_max_spin", "t_max_h", "t_max_cmp", sensor_type, "1100", "10", 4, 0, false, true, always,
     false},
    {"t_min_label", "t_min_spin", "t_min_h", "t_min_cmp", sensor_type, "1100", "10", 6, 0, false, true, always,
     false},
    {"v_max_label", "v_max_spin", "v_max_h", "v_max_cmp", sensor_type, "0010", "00", 36, 0, false, true, always,
     false},
    {"v_min_label", "v_min_spin", "v_min_h", "v_min_cmp", sensor_type, "0010", "00", 38, 0, false, true, always,
     false},
    {"r_max_label", "r_max_spin", "r_max_h", "r_max_cmp", sensor_type, "0001", "01", 40, 0, false, true, always,
     false},
    {"r_min_label", "r_min_spin", "r_min_h", "r_min_cmp", sensor_type, "0001", "01", 42, 0, false, true, always,
     false},
    {"tc_comp_label", "tc_comp_combo", "tc_comp_h", "tc_comp_cmp", sensor_type, "0100", "00", 10, 3, false, true,
     always, false},
    {"tc_temp_label", "tc_temp_spin", "tc_temp_h", "tc_temp_cmp", tc_base, "010", nullptr, 12, 0, false, true,
     always, false},
    {"conn_label", "conn_combo", "conn_h", "conn_cmp", sensor_type, "1001", "11", 8, -1, false, true,
     KNodeGate::connection_row, false},
    {"wire_comp_label", "wire_comp_combo", "wire_comp_h", "wire_comp_cmp", connection, "100", nullptr, 14, -1,
     false, true, always, false},
    {"wire_temp_label", "wire_temp_spin", nullptr, nullptr, wire_comp, "01", nullptr, -1, 0, false, true, always,
     false},
    {"wire_res_label", "wire_res_spin", "wire_res_h", "wire_res_cmp", wire_comp, "01", nullptr, 16, 0, false, true,
     always, false},
    {"splitting_label", "splitting_combo", "splitting_h", "splitting_cmp", input, "01", nullptr, 44, 0, false,
     true, KNodeGate::two_outputs, false},
    {"advanced_label", nullptr, nullptr, nullptr, root, "01", nullptr, -1, 0, false, true, always, false},
    {"out_label", "out_combo", "out_h", "out_cmp", root, "11", nullptr, 48, 0, false, true, KNodeGate::outputs,
     false},
    {"threshold_delay_label", "threshold_delay_spin", "threshold_delay_h", "threshold_delay_cmp", root, "01",
     nullptr, 54, 0, false, true, KNodeGate::threshold_rows, false},
    {"freq_label", "freq_combo", "freq_h", "freq_cmp", root, "01", nullptr, 22, 0, false, true, always, false},
    // The output action is not a setting of its own on these models: never shown.
    {"output_action_label", "output_action_combo", "output_action_h", "output_action_cmp", root, "00", nullptr,
     46, 0, false, true, always, false},
    {"filter_label", "filter_combo", "filter_h", "filter_cmp", root, "01", nullptr, 28, -1, false, true, always,
     false},
    {"avg_window_label", "avg_window_spin", "avg_window_h", "avg_window_cmp", filter, "010", nullptr, 30, 0, false,
     true, always, false},
    // The power only computes alpha and beta; it is not stored, so nothing to compare.
    {"ab_power_label", "ab_power_spin", "ab_power_h", "ab_power_cmp", filter, "001", nullptr, -1, 0, false, false,
     always, false},
    {"ab_alpha_label", "ab_alpha_spin", "ab_alpha_h", "ab_alpha_cmp", filter, "001", nullptr, 32, 0, false, true,
     always, false},
    {"ab_beta_label", "ab_beta_spin", "ab_beta_h", "ab_beta_cmp", filter, "001", nullptr, 34, 0, false, true,
     always, false},
    {"glitch_label", "glitch_combo", "glitch_h", "glitch_cmp", filter, "011", nullptr, 24, -1, false, true, always,
     false},
    {"glitch_duration_label", "glitch_duration_spin", "glitch_duration_h", "glitch_duration_cmp", glitch, "01",
     nullptr, 26, 0, false, true, always, false},
    // The test-point settings are stored per channel but edited once, on the
    // Tools page: both channels bind the same two spin boxes.
    {"ref_point_label", "ref_point_spin", nullptr, nullptr, root, "11", nullptr, 18, 0, false, true, always, true},
    {"ref_offset_label", "ref_offset_spin", nullptr, nullptr, root, "11", nullptr, 20, 0, false, true, always,
     true},
};

const int channel_node_count = int(sizeof(channel_nodes) / sizeof(channel_nodes[0]));
const int channel_form_node_last = glitch_duration;
static_assert(sizeof(channel_nodes) / sizeof(channel_nodes[0]) == row_count, "one row per node");

KResolvedNode resolve_channel_node(const KChannelNode &node, const KChannelPageFlags &flags, int channel)
{
    KResolvedNode out;
    out.mask = (flags.rtd_only && node.rtd_mask) ? node.rtd_mask : node.mask;
    out.param = node.param < 0 ? -1 : node.param + channel;
    out.children_always = node.children_always;

    bool shown = true;
    bool bound = true;
    switch (node.gate) {
    case KNodeGate::always:
        break;
    case KNodeGate::input_mode_row:
        // A page that only carries an output (the second page of a model with
        // one input and two outputs) has no input of its own: its whole input
        // subtree stays hidden, whatever the editors hold.
        if (channel >= flags.inputs) {
            shown = bound = false;
            out.children_always = false;
        } else if (!flags.input_mode_row) {
            shown = bound = false;
        }
        break;
    case KNodeGate::threshold_rows:
        shown = bound = flags.threshold_rows;
        break;
    case KNodeGate::connection_row:
        shown = !flags.hide_connection;
        break;
    case KNodeGate::two_outputs:
        shown = flags.outputs >= 2;
        break;
    case KNodeGate::outputs:
        shown = flags.outputs > 0;
        break;
    }
    if (!shown)
        out.mask.fill('0');
    if (!bound)
        out.param = -1;
    return out;
}
