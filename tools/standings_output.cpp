/*
 * Turns standings rows into a fixed-width text table or a single-line JSON object. It has two ways
 * of making arbitrary name bytes printable: JsonString for JSON, and ShowControlBytes for the
 * table and terminal messages. JsonString relies on validUtf8Length to decide, position by
 * position, whether a sequence is kept whole or a lone byte is escaped.
 */
#include "standings_output.h"

#include <cstdio>

namespace colonyx::match {

namespace {

void appendHex4(std::string& out, unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", value & 0xFFFFu);
    out += buffer;
}

// Length of the valid UTF-8 sequence at the start of s, or 0 if there is none
// (overlong forms, surrogates and code points above U+10FFFF are not valid).
size_t validUtf8Length(std::string_view s) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    // Narrowing the second byte rules out the invalid forms: E0 80 80 is overlong (second byte
    // below A0), ED A0 80 is a surrogate (above 9F), and F4 90 80 80 is beyond U+10FFFF. E0 A0 80
    // (U+0800) passes.
    unsigned low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Continuation bytes, C0, C1 and F5..FF cannot start a sequence.
        return 0;
    }
    // A sequence cut off by the end of the text is not valid.
    if (s.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

std::string rightAligned(int64_t value, int width) {
    std::string text = std::to_string(value);
    // Longer text is left whole, so a wide value shifts the row rather than losing digits; for
    // example, 5 at width 4 becomes "   5".
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

}  // namespace

std::string JsonString(std::string_view bytes) {
    std::string out = "\"";
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        switch (c) {
            case '"': out += "\\\""; ++i; continue;
            case '\\': out += "\\\\"; ++i; continue;
            case '\b': out += "\\b"; ++i; continue;
            case '\f': out += "\\f"; ++i; continue;
            case '\n': out += "\\n"; ++i; continue;
            case '\r': out += "\\r"; ++i; continue;
            case '\t': out += "\\t"; ++i; continue;
            default: break;
        }
        if (c < 0x20 || c == 0x7F) {
            appendHex4(out, c);
            ++i;
            continue;
        }
        const size_t length = validUtf8Length(bytes.substr(i));
        if (length == 0) {
            appendHex4(out, c);
            ++i;
            continue;
        }
        out.append(bytes.substr(i, length));
        i += length;
    }
    out += '"';
    return out;
}

std::string ShowControlBytes(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        } else {
            out += ch;
        }
    }
    return out;
}

std::string FormatStandingsText(int32_t step, bool final, const std::vector<TeamStanding>& rows) {
    std::string out = final ? "Final standings" : "Standings";
    out += " at step " + std::to_string(step) + ":\n";
    out += "Rank  Slot   Ants   Eggs      Energy  Team\n";
    if (rows.empty()) out += "(no team took part)\n";
    int rank = 0;
    for (const TeamStanding& row : rows) {
        ++rank;
        // The widths 4, 6, 7, 7 and 12 put each number's last digit under the last letter of its
        // heading.
        out += rightAligned(rank, 4) + rightAligned(row.slot, 6) + rightAligned(row.ants, 7) +
               rightAligned(row.eggs, 7) + rightAligned(row.energy, 12) + "  " + ShowControlBytes(row.name) + "\n";
    }
    return out;
}

std::string FormatStandingsJson(uint64_t seed, int32_t step, const std::vector<TeamStanding>& rows) {
    // There are no spaces between fields, and the trailing newline makes a series of calls read as
    // one object per line.
    std::string out = "{\"seed\":" + std::to_string(seed) + ",\"steps\":" + std::to_string(step) + ",\"teams\":[";
    bool first = true;
    for (const TeamStanding& row : rows) {
        if (!first) out += ',';
        first = false;
        out += "{\"slot\":" + std::to_string(row.slot) + ",\"name\":" + JsonString(row.name) +
               ",\"ants\":" + std::to_string(row.ants) + ",\"eggs\":" + std::to_string(row.eggs) +
               ",\"energy\":" + std::to_string(row.energy) + "}";
    }
    out += "]}\n";
    return out;
}

}  // namespace colonyx::match
