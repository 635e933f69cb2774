#pragma once
// Reader of CSV merge data and preset lists: a header row of column names,
// then one row of values per record.
#include <cstdint>
#include <exception>
#include <fstream>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

class csvstream_exception : public std::exception {
public:
    explicit csvstream_exception(std::string message) : message(std::move(message)) {}
    ~csvstream_exception() override = default;
    const char* what() const noexcept override { return message.c_str(); }

private:
    std::string message;
};

class csvstream {
public:
    // Opens the file and reads its header; throws csvstream_exception when
    // the file cannot be opened or has no header.
    csvstream(const std::string& fileName, char delimiter = ',', bool strict = true);
    csvstream(std::istream& input, char delimiter = ',', bool strict = true);
    ~csvstream();

    csvstream(const csvstream&) = delete;
    csvstream& operator=(const csvstream&) = delete;

    // True while the input has not failed; after a read, whether a row was read.
    explicit operator bool() const;

    std::vector<std::string> getheader() const { return header; }

    // Next row as (column name, value) pairs in column order.
    csvstream& operator>>(std::vector<std::pair<std::string, std::string>>& row);
    // Next row as column name to value (a repeated name keeps the later value).
    csvstream& operator>>(std::map<std::string, std::string>& row);

private:
    void readHeader();
    bool readFields(std::vector<std::string>& fields);

    std::string fileName;
    std::ifstream fileStream;
    std::istream& input;
    char delimiter;
    bool strict;
    std::uint64_t lineNumber = 0;
    std::vector<std::string> header;
};
