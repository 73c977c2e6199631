// The desktop's save-file dialog: zenity, started without a shell, the chosen path read
// from its output.
#pragma once
#include <string>
#include <vector>

namespace plat {

enum class DialogResult { Chosen, Cancelled, Unavailable };

// Asks for a file to save. `filter` lists "Name:ext,ext" groups joined by ";" ("*" for every
// file). Unavailable when no dialog program is installed, no display is there or the
// program failed; Cancelled when the user closed it without a choice.
DialogResult SaveFileDialog(const std::string& title, const std::string& filter, std::string& path);

// The dialog program's arguments for a title and a filter.
std::vector<std::string> SaveDialogArguments(const std::string& title, const std::string& filter);

// The program run instead of "zenity" (tests); "" goes back to zenity.
void SetFileDialogProgramForTests(const std::string& program);

} // namespace plat
