// Anchor of the tolvia_ui library.
namespace tolvia_ui_anchor { int linked = 0; }
