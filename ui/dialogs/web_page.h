#pragma once

namespace tolvex {

// The product's web page, opened from the icon panel and the about box.
inline constexpr char kWebAddress[] = "https://tolvex.example.com/";

// Asks the desktop to show the web page in the default browser; false when it could not.
bool openWebPage();

}  // namespace tolvex
