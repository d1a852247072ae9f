"""The extractor finds the texts the game shows, also those handed to helpers that translate
inside, and stops at a text it cannot see (so it is never left out of the catalogues)."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "tools" / "l10n"))
import extract_messages  # noqa: E402


def run(source, catalogue=None):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        (root / "src" / "screens").mkdir(parents=True)
        (root / "src" / "screens" / "Screen.cpp").write_text(source, encoding="utf-8")
        if catalogue:
            (root / "content" / "catalogue").mkdir(parents=True)
            (root / "content" / "catalogue" / "bikes.json").write_text(catalogue, encoding="utf-8")
        messages, errors = extract_messages.extract(root)
    return {msgid: entry["plural"] for (_, msgid), entry in messages.items()}, errors


class ExtractMessages(unittest.TestCase):
    def test_literals_handed_to_translating_helpers_are_messages(self):
        messages, errors = run('''
void Build() {
    GateKit::Words(UiBuild::Place(panel, "Why", {0.5f, 1}, {0, -160}, {1060, 90}), "We ask why",
                   {36, kSoft, tf::TextAnchor::MiddleCenter, false});
    GateKit::Words(rect, "", style);
    GateKit::Button(panel, "BtnDone", {0.5f, 0}, {0, 130}, {440, 140}, "CONFIRM", kGreen, 56);
    GateKit::SecondButton(panel, "BtnNo", {0.5f, 0}, {-250, 110}, {420, 140}, "NO, " "THANKS", 50);
    Say(Format("Saved {0}.", file));
    label->SetLocalized("GET BIKE");
    toast(tf::TrN("{0} blueprint", "{0} blueprints", n));
}''')
        self.assertEqual(errors, [])
        self.assertEqual(messages, {"We ask why": None, "CONFIRM": None, "NO, THANKS": None, "Saved {0}.": None,
                                    "GET BIKE": None, "{0} blueprint": "{0} blueprints"})

    def test_the_catalogues_descriptions_are_messages(self):
        messages, errors = run("", '{"listCars": [{"Name": "Dirt Sprout", "Description": "Light."},'
                                   ' {"Name": "Ridge", "Description": ""}]}')
        self.assertEqual(errors, [])
        self.assertEqual(messages, {"Light.": None})

    def test_a_text_the_template_cannot_see_is_an_error(self):
        cases = {
            "a literal inside an expression": 'void F(bool a) { Show(tf::Tr(a ? "Yes" : "No")); }',
            "a function translating its parameter": 'std::string Say(std::string_view english) {\n'
                                                    '    if (ok) { return tf::Tr(english); }\n}',
            "a lambda translating its parameter": 'auto say = [](const char* s) { return tf::Tr(s); };',
        }
        for name, source in cases.items():
            with self.subTest(name):
                messages, errors = run(source)
                self.assertEqual(len(errors), 1, errors)
                self.assertIn("Screen.cpp", errors[0])
                self.assertEqual(messages, {})

    def test_marked_tables_and_listed_helpers_are_no_error(self):
        _, errors = run('''
const char* kNames[] = {tf::TrNoop("Trees"), tf::TrNoop("Grass")};
std::string Format(std::string_view english, auto... args) { return fmt::format(fmt::runtime(tf::Tr(english)), args...); }
void List() { for (const char* name : kNames) Add(tf::Tr(name)); }''')
        self.assertEqual(errors, [])


if __name__ == "__main__":
    unittest.main()
