/*
 * Plans a merge of entries into torvix.ini, words it for the user and carries it out. Constructing
 * a TorvixMerge reads the file and computes the plan; the confirmation texts are made from that
 * plan, and Commit writes it. MergeIntoTorvixFile runs these steps in order and turns an exception
 * from them into the text of the error box.
 */
#include "ui/common/TorvixMerge.h"

#include "conversion/EInOutError.h"
#include "conversion/SystemErrorCode.h"
#include "ui/common/EntryText.h"

#include <exception>
#include <new>

namespace quillmere::ui::common {

namespace {

std::u16string Utf16(std::string_view utf8) {
    return EntryText(utf8);
}

std::u16string Number(std::size_t value) {
    return Utf16(std::to_string(value));
}

} // namespace

// merge_ is computed from file_, so file_ has to stay declared before merge_ in the class: members
// are initialized in the order of declaration, not in the order of this list.
TorvixMerge::TorvixMerge(const std::string& path, const std::vector<std::string>& entries)
    : file_(path), merge_(conversion::MergeIntoAddressSection(file_, entries)) {}

void TorvixMerge::Commit() {
    // With nothing new the file is not touched, and unflushed_ stays empty.
    if (merge_.Changed())
        unflushed_ = file_.Insert(merge_.insertedAt, merge_.inserted);
}

// Joins the two kinds of rejected entries, the non-addresses first, into a new list on each call.
std::vector<std::string> TorvixMerge::LeftOut() const {
    std::vector<std::string> left = merge_.notAddresses;
    left.insert(left.end(), merge_.unwritable.begin(), merge_.unwritable.end());
    return left;
}

std::u16string ConfirmationSummary(const TorvixMerge& merge) {
    std::u16string text = u"Новых записей: " + Number(merge.Added().size()) +
                          u". Уже есть в torvix.ini: " + Number(merge.AlreadyInFile()) +
                          u". Повторов в списках игр: " + Number(merge.RepeatedInRun()) + u".";
    // The three counts above are shown even when zero; this sentence comes only when something was
    // left out.
    if (const std::size_t left = merge.LeftOut().size(); left > 0)
        text += u" Не адреса, пропущено: " + Number(left) + u".";
    // The closing colon leads into the list that ConfirmationLines makes.
    text += u"\nОни будут добавлены в секцию [Address]:";
    return text;
}

std::u16string ConfirmationLines(const TorvixMerge& merge, std::u16string_view lineEnd) {
    std::u16string text;
    for (const std::string& entry : merge.Added()) {
        AppendEntryText(entry, text);
        text += lineEnd;
    }
    const std::vector<std::string> left = merge.LeftOut();
    if (!left.empty()) {
        // An empty line sets the left-out entries apart. With "\n" as lineEnd, one new entry and
        // one left out give five line ends in all.
        text += lineEnd;
        text += u"Пропущены, не адреса:";
        text += lineEnd;
        for (const std::string& entry : left) {
            AppendEntryText(entry, text);
            text += lineEnd;
        }
    }
    return text;
}

// Meant for after Commit, since Unflushed is empty until then.
std::u16string MergeResult(const TorvixMerge& merge) {
    if (!merge.Changed())
        return u"Все записи уже есть в torvix.ini; файл не изменён.";
    std::u16string text = u"Добавлено записей: " + Number(merge.Added().size()) +
                          u". Прежний файл сохранён как torvix.ini.bak.";
    // By now the file has been replaced, so this is a warning added to the success text and not a
    // failure of the merge.
    if (const auto& unflushed = merge.Unflushed())
        text += u"\nНо папку " + EntryText(unflushed->Path()) + u" не удалось сбросить на диск (" +
                EntryText(conversion::FailureMessage(*unflushed)) +
                u"): при отключении питания изменение может пропасть.";
    return text;
}

std::u16string MergeFailureMessage(const std::string& path, const std::exception& failure) {
    std::u16string text = EntryText(path) + u":\n";
    text += EntryText(conversion::WithClosingFullStop(conversion::FailureMessage(failure)));
    // The code exists only on this exception type; other failures get their message without the
    // advice.
    const auto* ioError = dynamic_cast<const conversion::EInOutError*>(&failure);
    if (ioError != nullptr && ioError->Code() == conversion::kSharingViolation)
        text += u"\nФайл открыт другой программой или изменился при чтении: закройте Torvix и "
                u"повторите.";
    text += u"\nФайл не изменён.";
    return text;
}

void MergeIntoTorvixFile(const std::string& path, const std::vector<std::string>& entries,
                         const std::function<bool(const TorvixMerge&)>& confirm,
                         const std::function<void(const std::u16string&)>& showResult,
                         const std::function<void(const std::u16string&)>& showErrorBox) {
    std::u16string result;
    // MergeFailureMessage adds fixed text to whatever it is given, so failure is empty only when
    // nothing was thrown.
    std::u16string failure;
    try {
        // merge lives inside the try block, so it and its file_ are destroyed before a box opens.
        TorvixMerge merge(path, entries);
        // A refusal ends the command with neither box. When nothing is new, the question is
        // skipped, Commit does nothing and the result says so.
        if (merge.Changed() && !confirm(merge))
            return;
        merge.Commit();
        result = MergeResult(merge);
    } catch (const std::exception& error) {
        failure = MergeFailureMessage(path, error);
    }
    // Either box comes up once the file is let go.
    if (failure.empty())
        showResult(result);
    else
        showErrorBox(failure);
}

} // namespace quillmere::ui::common
