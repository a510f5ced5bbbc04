#include "ui/qt/EntryText.h"

#include "ui/common/EntryText.h"

namespace quillmere::ui::qt {

QString EntryText(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    AppendEntryText(bytes, text);
    return text;
}

void AppendEntryText(std::string_view bytes, QString& text) {
    // One decoder for both front ends; the buffer is kept so that a list of many entries costs no
    // allocation per entry.
    thread_local std::u16string decoded;
    decoded.clear();
    common::AppendEntryText(bytes, decoded);
    text.append(QStringView(decoded.data(), static_cast<qsizetype>(decoded.size())));
}

} // namespace quillmere::ui::qt
