#pragma once
// Localised strings: every text the user sees is looked up by a key (the
// English text or an identifier such as "MEMORY_WARNING_MSG") in the table
// of the current language, falling back to the key itself.
//
// Tables come from "<language>/Localizable.strings" in the data folder,
// lines of the form  "key" = "value";  with "//" comment lines.
#include <functional>
#include <string>
#include <vector>

// Reads the table file of this language and adds its entries to that
// language's table; a repeated key takes the later value.
void LSTR_load(const std::string& language);

// Makes this language current; a language without a table returns keys.
void LSTR_setLocale(std::string language);

// The text of the key in the current language (UTF-8), or the key.
std::string LSTR(const std::string& key);

// The text of the key with "%1", "%2", ... replaced by the values in turn: a
// translated text is never a format, and each language puts the values
// where its own word order wants them.
std::string LSTR_withValues(const std::string& key, const std::vector<std::string>& values);

// The current language's code.
std::string LSTR_locale();

// The key whose text in `language` is `text`: the key itself when the text
// is an untranslated key, empty when no key gives this text. Lets a
// language change find again the key of a text already on screen.
std::string LSTR_keyOf(const std::string& text, const std::string& language);

// Drops every table; the current language stays.
void LSTR_clear();

// Called with every key LSTR is asked for, hit or miss; none by default.
// Lets tests list the keys the interface needs; an empty function removes it.
using LSTR_KeyObserver = std::function<void(const std::string& key)>;
void LSTR_setKeyObserver(LSTR_KeyObserver observer);

// True when text ends with suffix; an empty suffix always matches.
bool ends_with(const std::string& text, const std::string& suffix);
