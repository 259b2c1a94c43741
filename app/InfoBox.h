#pragma once
// The program's information box, shown for argument 1 "/ih".

#include <QString>
#include <string_view>

// The box's caption, and its text as stored: code page 1251 bytes.
inline constexpr const char* kInfoBoxCaption = "HiAsm Info";
inline constexpr std::string_view kInfoBoxText1251 = "\xD1\xE4\xE5\xEB\xE0\xED\xEE \xE2 HiAsm.";

// The stored text decoded for display.
QString InfoBoxText();

// Shows the box with no owner window: the caption, the text, one OK button, no
// icon, application-modal. Returns when the box is closed; how it was closed does
// not matter.
//
// Test hook: with the environment variable PW_TEST_AUTOACCEPT=1 the box, once
// shown, prints "infobox-caption: <caption>", "infobox-text: <text>" (UTF-8) and
// "infobox-visible: <0|1>" to stdout and accepts itself, so process tests can run
// the "/ih" path without a person. Nothing else reads it.
void ShowInfoBox();
