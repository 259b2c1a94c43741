#pragma once
// The program's information box, shown for argument 1 "/ih".

#include <QString>
#include <functional>
#include <string_view>

class QMessageBox;

// The box's caption, and its text as stored: code page 1251 bytes.
inline constexpr const char* kInfoBoxCaption = "HiAsm Info";
inline constexpr std::string_view kInfoBoxText1251 = "\xD1\xE4\xE5\xEB\xE0\xED\xEE \xE2 HiAsm.";

// The stored text decoded for display.
QString InfoBoxText();

// Shows the box with no owner window: the caption, the text, one OK button, no
// icon, application-modal. Returns when the box is closed; how it was closed does
// not matter. `shown`, when given, is called with the box once it is on screen,
// from the box's own event loop (a caller that runs the program in-process reads
// and closes the box through it).
void ShowInfoBox(const std::function<void(QMessageBox&)>& shown = {});
