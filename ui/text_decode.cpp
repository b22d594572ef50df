/*
 * Turns simulation bytes into text with a strict UTF-8 decode first, falling back to Latin-1 if
 * any byte sequence is invalid.
 */
#include "text_decode.h"

#include <QStringDecoder>

namespace colonyx {

QString DecodeText(const std::string& bytes) {
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(view);
    // One invalid sequence anywhere discards the whole UTF-8 result, so a string is never decoded
    // half one way and half the other.
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(view);
}

}  // namespace colonyx
