#pragma once
// The web link file left beside the executable: an internet shortcut whose
// "URL=" line names a page. Only http and https addresses are ever opened,
// and through SDL (no shell), so the file cannot make the program run
// anything or open a local file.

#include <string>

namespace Platform
{

// The value of the file's first "URL" key (without regard to case, blanks
// around the key and the value ignored), or empty when the file cannot be
// read or has none.
std::string readLinkAddress(const std::string& _path);

// An http or https address with a host and without blanks or control
// characters.
bool isWebAddress(const std::string& _address);

// Opens the address in the user's browser when it is a web address; answers
// whether it was handed over.
bool openWebAddress(const std::string& _address);

}  // namespace Platform
