#pragma once

// What the About window says after its fixed texts: the credits line under the program's name,
// the address of the game-server tool's home page and the contact for questions. All three are
// kept here so that changing one touches no layout.
namespace quillmere::ui::about {

inline constexpr char kCredits[] = "© 2026 участники проекта Quillmere";
inline constexpr char kTorvixHomePage[] = "torvix.example.org";
inline constexpr char kContact[] = "000-000-000";

} // namespace quillmere::ui::about
