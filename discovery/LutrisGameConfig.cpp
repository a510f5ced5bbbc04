#include "discovery/LutrisGameConfig.h"

#include <yaml.h>

#include <vector>

namespace quillmere::discovery {

namespace {

// The parser's state, released however the reading ends.
class Parser {
  public:
    explicit Parser(std::string_view text) {
        ready_ = yaml_parser_initialize(&parser_) != 0;
        if (ready_)
            yaml_parser_set_input_string(
                &parser_, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }
    ~Parser() {
        if (ready_)
            yaml_parser_delete(&parser_);
    }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // The next event into event (which the caller then deletes); false on damaged text.
    bool Next(yaml_event_t& event) { return ready_ && yaml_parser_parse(&parser_, &event) != 0; }

  private:
    yaml_parser_t parser_{};
    bool ready_ = false;
};

class Event {
  public:
    Event() = default;
    ~Event() { yaml_event_delete(&event_); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    yaml_event_t& Get() noexcept { return event_; }

  private:
    yaml_event_t event_{};
};

// A mapping or sequence open around the event being read.
struct Collection {
    bool mapping = false;
    bool atKey = true; // a mapping's next node is a key
    std::string key;   // the last key read, when it is a short scalar
    bool game = false; // the root mapping's "game" block
};

// The key names compared: longer keys are not kept.
constexpr std::size_t kLongestKey = 8;

// A mapping's key or value has been read.
void NodeRead(std::vector<Collection>& open, std::string_view scalar) {
    if (open.empty() || !open.back().mapping)
        return;
    Collection& mapping = open.back();
    if (mapping.atKey)
        mapping.key = scalar.size() <= kLongestKey ? std::string(scalar) : std::string();
    mapping.atKey = !mapping.atKey;
}

} // namespace

std::optional<std::string> LutrisGamePrefix(std::string_view yamlText) {
    Parser parser(yamlText);
    std::vector<Collection> open;
    std::optional<std::string> prefix;
    for (;;) {
        Event event;
        if (!parser.Next(event.Get()))
            return std::nullopt; // damaged text: nothing in it is trusted
        const yaml_event_t& e = event.Get();
        switch (e.type) {
        case YAML_STREAM_END_EVENT:
        case YAML_DOCUMENT_END_EVENT: // the first document is the game file
            return prefix;
        case YAML_MAPPING_START_EVENT:
        case YAML_SEQUENCE_START_EVENT: {
            const bool gameBlock =
                open.size() == 1 && open[0].mapping && !open[0].atKey && open[0].key == "game";
            open.push_back({e.type == YAML_MAPPING_START_EVENT, true, {}, gameBlock});
            break;
        }
        case YAML_MAPPING_END_EVENT:
        case YAML_SEQUENCE_END_EVENT:
            if (!open.empty())
                open.pop_back();
            NodeRead(open, {});
            break;
        case YAML_SCALAR_EVENT: {
            const std::string_view text(reinterpret_cast<const char*>(e.data.scalar.value),
                                        e.data.scalar.length);
            if (!open.empty() && open.back().game && !open.back().atKey &&
                open.back().key == "prefix") {
                // A folder's path is a plain or quoted scalar on one logical line; a block scalar
                // would keep its line break and name another folder.
                const bool flowScalar = e.data.scalar.style != YAML_LITERAL_SCALAR_STYLE &&
                                        e.data.scalar.style != YAML_FOLDED_SCALAR_STYLE;
                if (flowScalar && !text.empty() && text.size() <= kMaxLutrisValue)
                    prefix = std::string(text);
                else
                    prefix.reset();
            }
            NodeRead(open, text);
            break;
        }
        case YAML_ALIAS_EVENT:
            if (!open.empty() && open.back().game && !open.back().atKey &&
                open.back().key == "prefix")
                prefix.reset();
            NodeRead(open, {});
            break;
        default:
            break;
        }
    }
}

} // namespace quillmere::discovery
