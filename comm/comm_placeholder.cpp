// Keeps the library non-empty while the folder fills.
namespace { [[maybe_unused]] int comm_placeholder = 0; }
