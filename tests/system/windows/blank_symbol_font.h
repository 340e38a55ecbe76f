// A TrueType font made in memory: a symbol font (Windows' symbol code page,
// a symbol character map) whose every glyph is empty and whose line is far
// taller than any label, under a family name of the test's choosing. Text
// set in it lights nothing, even where GDI draws the letters in another
// face (as Wine's GDI+ does): they land far above the label, outside its
// clip. A test can so tell whether a stand-in for a missing family was
// checked for letters before it was taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wintest {

namespace fontbytes {

struct Writer {
    std::vector<uint8_t> bytes;
    void u8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
    void u16(uint32_t v) {
        u8(v >> 8);
        u8(v);
    }
    void u32(uint32_t v) {
        u16(v >> 16);
        u16(v);
    }
    void zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
};

inline uint32_t checksum(const std::vector<uint8_t>& data) {
    uint32_t sum = 0;
    for (size_t i = 0; i < data.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k) word = word << 8 | (i + k < data.size() ? data[i + k] : 0);
        sum += word;
    }
    return sum;
}

}  // namespace fontbytes

inline std::vector<uint8_t> blankSymbolFont(const std::wstring& family) {
    using fontbytes::Writer;
    constexpr uint32_t kEm = 2048, kAscent = 1854, kDescent = 20000, kGlyphs = 2;  // a line of 10.8 em
    constexpr uint32_t kFirst = 0xF020, kLast = 0xF0FF;  // where a symbol font's single bytes are mapped
    struct Table {
        const char* tag;
        Writer data;
    };
    std::vector<Table> tables;
    auto table = [&](const char* tag) -> Writer& {
        tables.push_back({tag, {}});
        return tables.back().data;
    };
    {
        Writer& os2 = table("OS/2");  // version 1: with the code pages
        os2.u16(1);
        os2.u16(kEm / 2);                 // average width
        os2.u16(400);                     // regular
        os2.u16(5);                       // normal width
        os2.u16(0);                       // no embedding limits
        os2.zeros(16 + 4 + 2 + 10 + 16);  // sub/superscripts, strikeout, class, PANOSE, Unicode ranges
        for (char c : {'W', 'I', 'D', 'E'}) os2.u8(static_cast<uint8_t>(c));
        os2.u16(0x40);  // regular
        os2.u16(kFirst);
        os2.u16(kLast);
        os2.u16(kAscent);
        os2.u16(static_cast<uint16_t>(-static_cast<int>(kDescent)));
        os2.u16(0);
        os2.u16(kAscent);
        os2.u16(kDescent);
        os2.u32(0x80000000u);  // the symbol code page alone
        os2.u32(0);
    }
    {
        Writer& cmap = table("cmap");  // (3, 0): symbol; every code to the empty glyph 1
        cmap.u16(0);
        cmap.u16(1);
        cmap.u16(3);
        cmap.u16(0);
        cmap.u32(12);
        cmap.u16(4);   // format
        cmap.u16(32);  // length
        cmap.u16(0);
        cmap.u16(4);  // two segments
        cmap.u16(4);
        cmap.u16(1);
        cmap.u16(0);
        cmap.u16(kLast);
        cmap.u16(0xFFFF);
        cmap.u16(0);
        cmap.u16(kFirst);
        cmap.u16(0xFFFF);
        cmap.u16((1 - kFirst) & 0xFFFF);
        cmap.u16(1);
        cmap.u16(0);
        cmap.u16(0);
    }
    table("glyf").zeros(4);  // every glyph empty
    {
        Writer& head = table("head");
        head.u32(0x00010000);
        head.u32(0x00010000);
        head.u32(0);  // checksum adjustment, set below
        head.u32(0x5F0F3CF5);
        head.u16(0x000B);
        head.u16(kEm);
        head.zeros(16);  // created, modified
        head.zeros(8);   // bounds
        head.u16(0);
        head.u16(8);
        head.u16(2);
        head.u16(0);  // short offsets
        head.u16(0);
    }
    {
        Writer& hhea = table("hhea");
        hhea.u32(0x00010000);
        hhea.u16(kAscent);
        hhea.u16(static_cast<uint16_t>(-static_cast<int>(kDescent)));
        hhea.u16(0);
        hhea.u16(kEm / 2);
        hhea.zeros(6);
        hhea.u16(1);  // upright caret
        hhea.zeros(4 + 8 + 2);
        hhea.u16(kGlyphs);
    }
    {
        Writer& hmtx = table("hmtx");
        for (uint32_t i = 0; i < kGlyphs; ++i) {
            hmtx.u16(kEm / 2);
            hmtx.u16(0);
        }
    }
    table("loca").zeros(2 * (kGlyphs + 1));
    {
        Writer& maxp = table("maxp");
        maxp.u32(0x00010000);
        maxp.u16(kGlyphs);
        maxp.zeros(8);
        maxp.u16(2);  // zones
        maxp.zeros(16);
    }
    {
        // Family, style, full and PostScript names, for the symbol and the
        // Unicode encodings of the Windows platform.
        const std::wstring names[] = {family, L"Regular", family, L"WideonBlankSymbol"};
        const uint16_t ids[] = {1, 2, 4, 6};
        Writer strings;
        Writer& name = table("name");
        name.u16(0);
        name.u16(8);
        name.u16(6 + 8 * 12);
        for (uint16_t encoding : {0, 1})
            for (size_t i = 0; i < 4; ++i) {
                name.u16(3);
                name.u16(encoding);
                name.u16(0x0409);
                name.u16(ids[i]);
                name.u16(static_cast<uint32_t>(names[i].size() * 2));
                name.u16(static_cast<uint32_t>(strings.bytes.size()));
                for (wchar_t c : names[i]) strings.u16(static_cast<uint16_t>(c));
            }
        name.bytes.insert(name.bytes.end(), strings.bytes.begin(), strings.bytes.end());
    }
    {
        Writer& post = table("post");
        post.u32(0x00030000);
        post.zeros(4);
        post.u16(static_cast<uint16_t>(-100));
        post.u16(50);
        post.zeros(20);
    }

    Writer font;
    const uint32_t count = static_cast<uint32_t>(tables.size());
    font.u32(0x00010000);
    font.u16(count);
    uint32_t power = 1, log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    font.u16(power * 16);
    font.u16(log);
    font.u16(count * 16 - power * 16);
    uint32_t offset = 12 + 16 * count;
    for (const Table& t : tables) {
        for (int i = 0; i < 4; ++i) font.u8(static_cast<uint8_t>(t.tag[i]));
        font.u32(fontbytes::checksum(t.data.bytes));
        font.u32(offset);
        font.u32(static_cast<uint32_t>(t.data.bytes.size()));
        offset += (static_cast<uint32_t>(t.data.bytes.size()) + 3) & ~3u;
    }
    size_t headAt = 0;
    for (const Table& t : tables) {
        if (std::string(t.tag) == "head") headAt = font.bytes.size();
        font.bytes.insert(font.bytes.end(), t.data.bytes.begin(), t.data.bytes.end());
        font.zeros((4 - t.data.bytes.size() % 4) % 4);
    }
    const uint32_t adjustment = 0xB1B0AFBAu - fontbytes::checksum(font.bytes);
    for (int i = 0; i < 4; ++i) font.bytes[headAt + 8 + i] = static_cast<uint8_t>(adjustment >> (24 - 8 * i));
    return font.bytes;
}

}  // namespace wintest
