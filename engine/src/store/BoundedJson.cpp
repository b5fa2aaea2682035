// A first pass with the library's event parser, which keeps its own stack on the heap,
// counts the nesting; the tree is built only for a document within the limit.
#include "engine/store/BoundedJson.h"

namespace engine {

namespace {

// Accepts every event and refuses the first array or object below `maxDepth`.
class DepthCheck : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit DepthCheck(size_t maxDepth) : maxDepth_(maxDepth) {}

    bool tooDeep() const { return tooDeep_; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool key(string_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool enter() {
        tooDeep_ = ++depth_ > maxDepth_;
        return !tooDeep_;
    }
    bool leave() {
        --depth_;
        return true;
    }

    size_t maxDepth_;
    size_t depth_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

BoundedJson::Result BoundedJson::parse(const std::string& text, size_t maxDepth) {
    Result result;
    result.document = nlohmann::json(nlohmann::json::value_t::discarded);
    DepthCheck check(maxDepth);
    if (!nlohmann::json::sax_parse(text, &check, nlohmann::json::input_format_t::json, true)) {
        result.error = check.tooDeep() ? "nests deeper than " + std::to_string(maxDepth) + " levels"
                                       : std::string("is not valid JSON");
        return result;
    }
    result.document = nlohmann::json::parse(text, nullptr, false);
    if (result.document.is_discarded()) result.error = "is not valid JSON";
    return result;
}

}  // namespace engine
