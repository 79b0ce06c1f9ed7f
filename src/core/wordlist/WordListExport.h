#pragma once

#include <string>

// The word-list exports of the sound pages: lines of the export files and
// the vowel export's file name. Plain logic over QtCore; no widget.
namespace sonorith {

// The marked word of an item text: between its first "_" and its first "."
// (from the start without a "_", to the end without a ".").
std::string ExportMarkedWord(const std::string& itemText);

// One consonant export line: an HTML link whose command lists the similar
// words of the bare word in the sound's word list. The values in the link
// are percent-encoded and the shown word is HTML-escaped, so a word can
// never change the page or the command.
std::string ConsonantExportLine(const std::string& soundName, const std::string& bareWord);

// The vowel export's file name: the panel's name, "_", and the pattern
// format cut before its first "." without any "*", then ".lst".
std::string VowelExportFileName(const std::string& panelName, const std::string& format);

} // namespace sonorith
