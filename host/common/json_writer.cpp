/*
 * Builds an indented JSON text by appending, with a stack of open objects and arrays that decides
 * on commas, line breaks and indentation. Values and opening brackets pass through beforeValue,
 * while key does the same work for object members. Nesting is not checked: the caller must pair
 * each begin with its end and put a key before each value in an object.
 */
#include "host/common/json_writer.h"

#include <charconv>
#include <cmath>

#include "host/common/escaped_text.h"

namespace vsthost {

void JsonWriter::beforeValue() {
    if (levels.empty()) {
        return;
    }
    Level& level = levels.back();
    // key() has already written the comma and the indentation, so a member's value only clears the
    // flag.
    if (level.afterKey) {
        level.afterKey = false;
        return;
    }
    // A value in an array.
    out += level.count++ == 0 ? "\n" : ",\n";
    out.append(levels.size() * 2, ' ');
}

void JsonWriter::open(char bracket) {
    // Must come before the push, as the bracket is itself a value of the enclosing level.
    beforeValue();
    out += bracket;
    levels.push_back({bracket});
}

void JsonWriter::close(char bracket) {
    // An empty container closes on the same line, as "[]"; otherwise the bracket gets its own line
    // at the outer level's indentation.
    const bool empty = levels.back().count == 0;
    levels.pop_back();
    if (!empty) {
        out += '\n';
        out.append(levels.size() * 2, ' ');
    }
    out += bracket;
    if (levels.empty()) {
        out += '\n';
    }
}

JsonWriter& JsonWriter::beginObject() {
    open('{');
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    close('}');
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    open('[');
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    close(']');
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    // Needs an open object, since back() on an empty stack is undefined.
    Level& level = levels.back();
    out += level.count++ == 0 ? "\n" : ",\n";
    out.append(levels.size() * 2, ' ');
    out += quotedText(name);
    out += ": ";
    level.afterKey = true;
    return *this;
}

void JsonWriter::scalar(std::string_view token) {
    beforeValue();
    out.append(token);
    if (levels.empty()) {
        out += '\n';
    }
}

JsonWriter& JsonWriter::value(std::string_view text) {
    scalar(quotedText(text));
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    if (!std::isfinite(number)) {
        return null();
    }
    char digits[32];
    // 32 characters are enough, as the longest shortest form of a double takes 24. No terminator
    // is written, so the length comes from result.ptr.
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    scalar(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
    return *this;
}

JsonWriter& JsonWriter::value(int64_t number) {
    scalar(std::to_string(number));
    return *this;
}

JsonWriter& JsonWriter::value(bool truth) {
    scalar(truth ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::null() {
    scalar("null");
    return *this;
}

}  // namespace vsthost
