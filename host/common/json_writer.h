// Writes one JSON document (RFC 8259) for scripts to read: `info --json` and
// `check --json`. Commas, quotes and escapes are the writer's business; the
// caller says what comes in which order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vsthost {

class JsonWriter {
public:
    // Values, and the members of objects (key, then the value).
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    // Any bytes, escaped as escapedText says: the document stays valid
    // whatever a plug-in's name holds.
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    // The shortest text that reads back as the same double; NaN and the
    // infinities, which JSON cannot hold, as null.
    JsonWriter& value(double number);
    JsonWriter& value(int64_t number);
    JsonWriter& value(int number) { return value(static_cast<int64_t>(number)); }
    JsonWriter& value(bool truth);
    JsonWriter& null();

    // The document so far, indented by two spaces a level, ending in a
    // newline once the outermost value is complete.
    const std::string& text() const { return out; }

private:
    void beforeValue();
    void scalar(std::string_view token);
    void open(char bracket);
    void close(char bracket);

    struct Level {
        char bracket;  // '{' or '['
        int count = 0;
        bool afterKey = false;
    };
    std::string out;
    std::vector<Level> levels;
};

}  // namespace vsthost
