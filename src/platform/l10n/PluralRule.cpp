/*
 * Turns a Plural-Forms value into an expression tree and evaluates it to choose a plural form for
 * a count. Parse cuts out the two fields with Field, checks nplurals, lets Parser build the tree
 * from the plural expression and refuses leftover text. FormOf then walks the tree through
 * Node::Eval and brings the result into range. Nodes are not changed once they are in a finished
 * rule, so copied rules can share them.
 */
#include "l10n/PluralRule.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace tf {

// `op` fixes how many args there are: none for Number and N, one for Not, two for Binary, three
// for Choice (condition, yes, no). Eval indexes args without checking, so whoever builds a node
// must keep to this.
struct PluralRule::Node {
    enum class Op { Number, N, Not, Binary, Choice } op = Op::Number;
    std::string binary; ///< the operator of a Binary node
    std::uint64_t value = 0;
    std::vector<std::shared_ptr<const Node>> args;

    // Computes as C does on unsigned 64-bit numbers, with comparisons and logic giving 0 or 1. For
    // "n%10==1 && n%100!=11 ? 0 : 1", 21 gives 1 and 21!=11, so form 0; 11 also gives 1 but fails
    // 11!=11, so form 1.
    std::uint64_t Eval(std::uint64_t n) const {
        switch (op) {
        case Op::Number:
            return value;
        case Op::N:
            return n;
        case Op::Not:
            return args[0]->Eval(n) == 0;
        case Op::Choice:
            return args[0]->Eval(n) ? args[1]->Eval(n) : args[2]->Eval(n);
        case Op::Binary:
            break;
        }
        const std::uint64_t a = args[0]->Eval(n);
        // The logical operators are handled before the right side is evaluated, which keeps C's
        // short circuit.
        if (binary == "&&") return a && args[1]->Eval(n);
        if (binary == "||") return a || args[1]->Eval(n);
        const std::uint64_t b = args[1]->Eval(n);
        if (binary == "==") return a == b;
        if (binary == "!=") return a != b;
        if (binary == "<") return a < b;
        if (binary == ">") return a > b;
        if (binary == "<=") return a <= b;
        if (binary == ">=") return a >= b;
        if (binary == "+") return a + b;
        // Subtraction wraps below zero: n-1 for n=0 is the largest 64-bit value, which FormOf
        // turns into form 0.
        if (binary == "-") return a - b;
        if (binary == "*") return a * b;
        if (binary == "/") return b == 0 ? 0 : a / b; // a rule dividing by zero picks form 0, no crash
        if (binary == "%") return b == 0 ? 0 : a % b;
        return 0;
    }
};

namespace {

using NodePtr = std::shared_ptr<const PluralRule::Node>;

/// Recursive descent over the C precedence levels the rules use.
class Parser {
public:
    explicit Parser(std::string_view text) : text(text) {}

    // Both branches are parsed as full expressions, so a choice after ':' nests to the right: "a ?
    // 0 : b ? 1 : 2" reads as "a ? 0 : (b ? 1 : 2)". A null return means failure and is passed up
    // by each caller.
    NodePtr Expression() {
        NodePtr condition = Binary(0);
        if (!condition || !Eat("?")) return condition;
        NodePtr yes = Expression();
        // If the yes branch failed, its own message survives, because Fail keeps the first error.
        if (!yes || !Eat(":")) return Fail("':' expected");
        NodePtr no = Expression();
        if (!no) return nullptr;
        auto node = std::make_shared<PluralRule::Node>();
        node->op = PluralRule::Node::Op::Choice;
        node->args = {condition, yes, no};
        return node;
    }

    bool AtEnd() {
        Skip();
        return at == text.size();
    }
    std::string error;

private:
    // Rows run from the loosest binding to the tightest, and the row index is the level given to
    // Binary. "<=" and ">=" must come before "<" and ">", or "n<=1" would match "<" and stop at
    // "=1". Short rows are filled with null pointers, hence the check on `op` in the loop.
    static constexpr const char* kLevels[][4] = {
        {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
    static constexpr int kLevelCount = 6;

    NodePtr Binary(int level) {
        if (level == kLevelCount) return Unary();
        NodePtr left = Binary(level + 1);
        // Each round makes the tree so far the left side of the next operator, so "10-4-3" is
        // (10-4)-3 = 3. The right side is parsed one level tighter, which gives "1+2*3" its usual
        // order.
        while (left) {
            const char* matched = nullptr;
            for (const char* op : kLevels[level])
                if (op && Peek(op)) {
                    matched = op;
                    break;
                }
            if (!matched) break;
            Eat(matched);
            NodePtr right = Binary(level + 1);
            if (!right) return nullptr;
            auto node = std::make_shared<PluralRule::Node>();
            node->op = PluralRule::Node::Op::Binary;
            node->binary = matched;
            node->args = {left, right};
            left = node;
        }
        return left;
    }

    NodePtr Unary() {
        // "!" applies to the next operand alone, so "!n%10" is (!n)%10.
        if (Peek("!") && !Peek("!=")) {
            Eat("!");
            NodePtr inner = Unary();
            if (!inner) return nullptr;
            auto node = std::make_shared<PluralRule::Node>();
            node->op = PluralRule::Node::Op::Not;
            node->args = {inner};
            return node;
        }
        if (Eat("(")) {
            NodePtr inner = Expression();
            if (!inner) return nullptr;
            if (!Eat(")")) return Fail("')' expected");
            return inner;
        }
        Skip();
        auto node = std::make_shared<PluralRule::Node>();
        if (at < text.size() && text[at] == 'n') {
            ++at;
            node->op = PluralRule::Node::Op::N;
            return node;
        }
        const char* begin = text.data() + at;
        // Reads digits up to the first other character, within the bounds of the view, which need
        // not end in a null. A number too big for 64 bits is an error here.
        const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), node->value);
        if (ec != std::errc{} || end == begin) return Fail("a number, 'n' or '(' expected");
        at += static_cast<std::size_t>(end - begin);
        return node;
    }

    void Skip() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
    }
    // Skips white space even when the token does not match. `at` moves only over characters that
    // were there, so it never passes the end and substr cannot throw.
    bool Peek(std::string_view token) {
        Skip();
        return text.substr(at, token.size()) == token;
    }
    bool Eat(std::string_view token) {
        if (!Peek(token)) return false;
        at += token.size();
        return true;
    }
    // The first message wins, as it comes from the deepest point of failure; the position is a
    // byte offset in the expression.
    NodePtr Fail(std::string message) {
        if (error.empty()) error = message + " at " + std::to_string(at);
        return nullptr;
    }

    std::string_view text;
    std::size_t at = 0;
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && (std::isspace(static_cast<unsigned char>(s.back())) || s.back() == ';'))
        s.remove_suffix(1);
    return s;
}

/// The value of `key=` in "nplurals=2; plural=...;".
std::optional<std::string_view> Field(std::string_view forms, std::string_view key) {
    std::size_t from = 0;
    while (from < forms.size()) {
        std::size_t end = forms.find(';', from);
        if (end == std::string_view::npos) end = forms.size();
        std::string_view part = Trim(forms.substr(from, end - from));
        // The key must start the trimmed part, so "plural" is not found inside "nplurals=2".
        // Spaces around '=' are allowed, and just the first '=' is removed, which leaves the
        // operators of "plural=n==1" whole. The result is a view into `forms`.
        if (part.starts_with(key)) {
            part.remove_prefix(key.size());
            part = Trim(part);
            if (part.starts_with('=')) return Trim(part.substr(1));
        }
        from = end + 1;
    }
    return std::nullopt;
}

} // namespace

// Builds the tree for n != 1. `one` needs no op, since Number is the default.
PluralRule::PluralRule() {
    auto node = std::make_shared<Node>();
    node->op = Node::Op::Binary;
    node->binary = "!=";
    auto n = std::make_shared<Node>();
    n->op = Node::Op::N;
    auto one = std::make_shared<Node>();
    one->value = 1;
    node->args = {n, one};
    root = node;
}
PluralRule::~PluralRule() = default;
PluralRule::PluralRule(const PluralRule&) = default;
PluralRule& PluralRule::operator=(const PluralRule&) = default;
// Moving leaves the source with a null root, so it has to be assigned again before FormOf is
// called on it.
PluralRule::PluralRule(PluralRule&&) noexcept = default;
PluralRule& PluralRule::operator=(PluralRule&&) noexcept = default;

std::optional<PluralRule> PluralRule::Parse(std::string_view forms, std::string* error) {
    auto fail = [error](std::string message) -> std::optional<PluralRule> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    const auto count = Field(forms, "nplurals");
    const auto plural = Field(forms, "plural");
    if (!count || !plural) return fail("Plural-Forms needs nplurals= and plural=");
    int nplurals = 0;
    const auto [end, ec] = std::from_chars(count->data(), count->data() + count->size(), nplurals);
    // The number must fill the field, so "2x" is refused although from_chars reads the 2.
    if (ec != std::errc{} || end != count->data() + count->size() || nplurals < 1 || nplurals > 6)
        return fail("nplurals is not a count of 1 to 6");
    Parser parser(*plural);
    NodePtr root = parser.Expression();
    if (!root) return fail("plural=" + std::string(*plural) + ": " + parser.error);
    // Expression stops at the first thing it cannot use, so "n != 1 2" parses up to the 1 and is
    // caught only here.
    if (!parser.AtEnd()) return fail("plural=" + std::string(*plural) + ": text after the expression");
    PluralRule rule;
    rule.nplurals = nplurals;
    rule.root = std::move(root);
    return rule;
}

int PluralRule::FormOf(std::uint64_t n) const {
    const std::uint64_t form = root->Eval(n);
    // Compared at 64 bits before the cast, so a huge result cannot narrow into an index that looks
    // valid. With nplurals 2, a result of 5 gives form 0.
    return form >= static_cast<std::uint64_t>(nplurals) ? 0 : static_cast<int>(form);
}

} // namespace tf
