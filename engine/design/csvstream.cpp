/*
 * Reads delimited text row by row. read_csv_line is a character state machine that splits one row
 * into fields, dropping quote characters and keeping backslash escapes. csvstream reads the header
 * row in its constructor and strips a UTF-8 byte order mark from it. Each extraction then reads
 * one row, checks or forces its field count, and pairs its fields with the header names.
 */
#include "engine/design/csvstream.h"

#include <istream>

namespace {

const char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

enum class CsvState { Begin, Unquoted, UnquotedEscaped, Quoted, QuotedEscaped, End };

// Reads one row of raw fields. False only when nothing could be read.
bool read_csv_line(std::istream& input, std::vector<std::string>& fields, char delimiter) {
    fields.clear();
    // A row starts with one empty field, so a blank line reads as a single empty field.
    fields.emplace_back();
    CsvState state = CsvState::Begin;
    char c = 0;
    while (input.get(c)) {
        // Leaving Begin on the first character marks that something was read, which decides the
        // result at the end.
        if (state == CsvState::Begin) {
            state = CsvState::Unquoted;
        }
        // Only a CR sets End, since an LF returns at once, so this runs for the character just
        // after a CR.
        if (state == CsvState::End) {
            // CR LF is one line ending; anything else starts the next row.
            if (c != '\n') {
                input.unget();
            }
            break;
        }
        switch (state) {
            case CsvState::Unquoted:
                // A quote can open mid-field and is not stored: ab"c,d"e reads as the one field
                // abc,de.
                if (c == '"') {
                    state = CsvState::Quoted;
                } else if (c == '\\') {
                    fields.back() += c;
                    state = CsvState::UnquotedEscaped;
                } else if (c == delimiter) {
                    fields.emplace_back();
                } else if (c == '\n' || c == '\r') {
                    state = CsvState::End;
                    if (c == '\n') {
                        return true;
                    }
                } else {
                    fields.back() += c;
                }
                break;
            case CsvState::UnquotedEscaped:
                fields.back() += c;
                state = CsvState::Unquoted;
                break;
            // Inside quotes the delimiter and line endings are plain field text.
            case CsvState::Quoted:
                if (c == '"') {
                    // A doubled quote inside a quoted field is one literal quote.
                    if (input.peek() == '"') {
                        input.get(c);
                        fields.back() += '"';
                    } else {
                        state = CsvState::Unquoted;
                    }
                } else if (c == '\\') {
                    fields.back() += c;
                    state = CsvState::QuotedEscaped;
                } else {
                    fields.back() += c;
                }
                break;
            case CsvState::QuotedEscaped:
                fields.back() += c;
                state = CsvState::Quoted;
                break;
            case CsvState::Begin:
            case CsvState::End:
                break;
        }
    }
    // When nothing was read the stream stays failed and false is returned; otherwise clearing it
    // makes the result true.
    if (state != CsvState::Begin) {
        // Something was read: a last line without a line ending still counts.
        input.clear();
    }
    return static_cast<bool>(input);
}

}  // namespace

csvstream::csvstream(const std::string& fileName, char delimiter, bool strict)
    : fileName(fileName), fileStream(fileName), input(fileStream), delimiter(delimiter), strict(strict) {
    if (!fileStream.is_open()) {
        throw csvstream_exception("Error opening file: " + fileName);
    }
    readHeader();
}

csvstream::csvstream(std::istream& input, char delimiter, bool strict)
    : fileName("[no filename]"), input(input), delimiter(delimiter), strict(strict) {
    readHeader();
}

csvstream::~csvstream() {
    if (fileStream.is_open()) {
        fileStream.close();
    }
}

csvstream::operator bool() const { return static_cast<bool>(input); }

void csvstream::readHeader() {
    if (!read_csv_line(input, header, delimiter)) {
        throw csvstream_exception("error reading header");
    }
    // The three bytes are dropped only from the first header name.
    if (!header.empty() && header[0].compare(0, 3, kUtf8ByteOrderMark) == 0) {
        header[0].erase(0, 3);
    }
}

bool csvstream::readFields(std::vector<std::string>& fields) {
    if (!read_csv_line(input, fields, delimiter)) {
        return false;
    }
    ++lineNumber;
    if (!strict) {
        // Outside strict mode short rows are padded with empty fields and long ones are cut, so
        // the check below cannot throw.
        fields.resize(header.size());
    }
    if (fields.size() != header.size()) {
        throw csvstream_exception("Number of items in row does not match header. " + fileName + ":L" +
                                  std::to_string(lineNumber) + " " +
                                  "header.size() = " + std::to_string(header.size()) + " " +
                                  "row.size() = " + std::to_string(fields.size()) + " ");
    }
    return true;
}

csvstream& csvstream::operator>>(std::vector<std::pair<std::string, std::string>>& row) {
    // On a failed read the row holds one empty pair per header column.
    row.assign(header.size(), {});
    std::vector<std::string> fields;
    if (!readFields(fields)) {
        return *this;
    }
    for (size_t i = 0; i < header.size(); ++i) {
        row[i] = {header[i], fields[i]};
    }
    return *this;
}

csvstream& csvstream::operator>>(std::map<std::string, std::string>& row) {
    row.clear();
    std::vector<std::string> fields;
    if (!readFields(fields)) {
        return *this;
    }
    for (size_t i = 0; i < header.size(); ++i) {
        // Duplicate header names keep the value of the last such column.
        row[header[i]] = fields[i];
    }
    return *this;
}
