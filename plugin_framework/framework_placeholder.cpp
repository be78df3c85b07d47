// Keeps the library non-empty while the folder fills.
namespace { [[maybe_unused]] int framework_placeholder = 0; }
