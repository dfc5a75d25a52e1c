#include "nc/word_groups.h"

#include "util/text.h"

namespace tolvex {

namespace {

// A modal word absent from the block carries the previous entry: reading the previous text
// again gives the same value and text (and NoValue with "" when that entry was empty too).
void addModal(kNcWord& word, std::string_view number) {
    if (number.empty() && word.count() > 0) {
        word.addCarried();
    } else {
        word.addFromNumber(number);
    }
}

void addModal(kNcWord& word, std::string_view block, const LetterIndex& letters, char letter) {
    addModal(word, word.numberSpanAt(block, letters.Find(block, letter)));
}

// Arc centre offsets are not modal: absent means 0 once the column has its first entry.
void addOffset(kNcWord& word, std::string_view block, const LetterIndex& letters, char letter) {
    const std::string_view number = word.numberSpanAt(block, letters.Find(block, letter));
    if (number.empty() && word.count() > 0) {
        // As if written I0.000 (J0.000, K0.000).
        word.addFromNumber("0.000");
    } else {
        word.addFromNumber(number);
    }
}

}  // namespace

int kNcXY::add(double xValue, double yValue) {
    x.addValue(xValue, 3);
    y.addValue(yValue, 3);
    return ++count;
}

int kNcXY::addFromText(std::string_view block) {
    return addFromText(block, LetterIndex(block));
}

int kNcXY::addFromText(std::string_view block, const LetterIndex& letters) {
    addModal(x, block, letters, 'X');
    addModal(y, block, letters, 'Y');
    return ++count;
}

int kNcXYZ::add(double xValue, double yValue, double zValue) {
    kNcXY::add(xValue, yValue);
    z.addValue(zValue, 3);
    return count;
}

int kNcXYZ::addFromText(std::string_view block) {
    return addFromText(block, LetterIndex(block));
}

int kNcXYZ::addFromText(std::string_view block, const LetterIndex& letters) {
    kNcXY::addFromText(block, letters);
    addModal(z, block, letters, 'Z');
    return count;
}

int kNcXYZIJK::add(double xValue, double yValue, double zValue, double iValue, double jValue,
                   double kValue) {
    kNcXYZ::add(xValue, yValue, zValue);
    i.addValue(iValue, 3);
    j.addValue(jValue, 3);
    k.addValue(kValue, 3);
    return count;
}

int kNcXYZIJK::addFromText(std::string_view block) {
    return addFromText(block, LetterIndex(block));
}

int kNcXYZIJK::addFromText(std::string_view block, const LetterIndex& letters) {
    kNcXYZ::addFromText(block, letters);
    addOffset(i, block, letters, 'I');
    addOffset(j, block, letters, 'J');
    addOffset(k, block, letters, 'K');
    return count;
}

int kNcTool::add(int tValue, int hValue, int dValue, int digits) {
    t.addValue(tValue, digits);
    h.addValue(hValue, digits);
    d.addValue(dValue, digits);
    return ++count;
}

int kNcTool::addFromText(std::string_view block) {
    return addFromText(block, LetterIndex(block));
}

int kNcTool::addFromText(std::string_view block, const LetterIndex& letters) {
    addModal(t, block, letters, 'T');
    addModal(h, block, letters, 'H');
    addModal(d, block, letters, 'D');
    return ++count;
}

int kNcFeed::addFromText(std::string_view block) {
    return addFromText(block, LetterIndex(block));
}

int kNcFeed::addFromText(std::string_view block, const LetterIndex& letters) {
    addModal(f, block, letters, 'F');
    const std::string_view written = f.lastTextView();
    if (valueTexts.size() > 0 && written == valueSource_) {
        valueTexts.appendLast();
        return ++count;
    }
    valueSource_.assign(written);
    // The value text drops blanks and a trailing "//" remark, then the letter itself; a
    // variable feed keeps whatever else followed it, a line end included.
    const std::string cleaned = cutSpans(removeBlanks(written), "//", "");
    valueTexts.append(replaceFirst(cleaned, "F", ""));
    return ++count;
}

std::string kNcFeed::valueText(int block) const {
    if (block <= 0) {
        return {};
    }
    return std::string(valueTexts.at(block - 1));
}

}  // namespace tolvex
