#pragma once

#include <string>

// The start of a command on a database file: the file must exist; the label files and the
// configuration come from the tool's own folder, dates read day first. False, with the reason
// on standard error, when the file is missing.
bool datenbankbefehlEinrichten(const std::string& datenbank);

// The program's label files and date style for a command that reads positions; a date style
// given on the command line ("d" or "e") wins.
void programmEinrichten(const std::string& datumsstil);
// A check of an option for CLI11: empty when the text is a date YYYY-MM-DD, else the reason.
std::string isoDatumPruefen(const std::string& text);
