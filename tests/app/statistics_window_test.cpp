/*
 * Checks the statistics window's analysis against a table of sample sets. Each case hands its
 * samples to the form through SampleSource, calls btnAnalyzeClick, and compares the memo with
 * ExpectedMemo's nine labelled lines. A LocaleGuard fixes the decimal separator for each test: a
 * comma under German, a point under C. The other tests check that samples are held as float, that
 * a new analysis replaces the memo and the vector, that showing clears the memo, and that copy
 * puts the memo on the clipboard.
 */
#include "app/tools/statistics_window.h"

#include "support/locale_guard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// One table row. The instantiation's name generator turns name into the test's suffix, so it must
// be a valid identifier that is unique in the table.
struct StatisticsCase
{
    const char *name;
    std::vector<double> samples;
    // Min, Max, Mean, Std Dev, Quartile 1..3, Skewness, Kurtoisis as the memo shows them.
    QStringList values;
};

const StatisticsCase kStatisticsCases[] = {
        {"FourRisingValues",
         {1, 2, 3, 4},
         {"1,0000", "4,0000", "2,5000", "1,2910", "1,2500", "2,5000", "3,7500", "0,0000",
          "-1,2000"}},
        {"UnsortedEightValues",
         {9, 4, 2, 5, 4, 7, 4, 5},
         {"2,0000", "9,0000", "5,0000", "2,1381", "4,0000", "4,5000", "6,5000", "0,8185",
          "0,9406"}},
        {"SkewedFourValues",
         {10, 1, 3, 2},
         {"1,0000", "10,0000", "4,0000", "4,0825", "1,2500", "2,5000", "8,2500", "1,7636",
          "3,2280"}},
        // Two and three samples: the sample variance, the upper quartile at the largest value,
        // no shape statistics.
        {"TwoValues",
         {4, 1},
         {"1,0000", "4,0000", "2,5000", "2,1213", "1,0000", "2,5000", "4,0000", "0,0000",
          "0,0000"}},
        {"ThreeValues",
         {1, 6, 2},
         {"1,0000", "6,0000", "3,0000", "2,6458", "1,0000", "2,0000", "6,0000", "0,0000",
          "0,0000"}},
        {"OneValue",
         {-3.5},
         {"-3,5000", "-3,5000", "-3,5000", "0,0000", "-3,5000", "-3,5000", "-3,5000", "0,0000",
          "0,0000"}},
        {"TenEqualValues",
         std::vector<double>(10, 5.0),
         {"5,0000", "5,0000", "5,0000", "0,0000", "5,0000", "5,0000", "5,0000", "0,0000",
          "0,0000"}},
        // Rounding in the mean of many equal values must not produce a shape.
        {"ManyEqualFractions",
         std::vector<double>(100000, 0.3),
         {"0,3000", "0,3000", "0,3000", "0,0000", "0,3000", "0,3000", "0,3000", "0,0000",
          "0,0000"}},
        {"NoSamples",
         {},
         {"0,0000", "0,0000", "0,0000", "0,0000", "0,0000", "0,0000", "0,0000", "0,0000",
          "0,0000"}},
};

// Labels in memo order, each padded so that the values start in one column; kLabels[i] pairs with
// values[i], so values may hold at most nine entries.
const char *const kLabels[]
        = {"Min        =  ", "Max        =  ", "Mean       =  ", "Std Dev    =  ", "Quartile 1 =  ",
           "Quartile 2 =  ", "Quartile 3 =  ", "Skewness   =  ", "Kurtoisis  =  "};

// Joins the lines with '\n' and adds no trailing newline, which is the form toPlainText of the
// memo is compared in.
std::string ExpectedMemo(const QStringList &values)
{
    QStringList lines;
    for (int i = 0; i < values.size(); ++i)
        lines << QLatin1String(kLabels[i]) + values[i];
    return lines.join('\n').toStdString();
}

class StatisticsWindowTable : public ::testing::TestWithParam<StatisticsCase>
{ };

TEST_P(StatisticsWindowTable, AnalyzeWritesNineLinesInTheLocaleFormat)
{
    LocaleGuard german(LocaleGuard::German());
    TFormStatistics form;
    // The lambda captures a local copy that lives through the call; SampleSource's int argument is
    // ignored here.
    const std::vector<double> samples = GetParam().samples;
    form.SampleSource = [&samples](int) { return samples; };

    form.btnAnalyzeClick();

    EXPECT_EQ(form.Memo1()->toPlainText().toStdString(), ExpectedMemo(GetParam().values));
}

// Each case runs as Samples/StatisticsWindowTable.AnalyzeWritesNineLinesInTheLocaleFormat/<name>,
// for example .../TwoValues.
INSTANTIATE_TEST_SUITE_P(Samples, StatisticsWindowTable, ::testing::ValuesIn(kStatisticsCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(StatisticsWindow, AnalysesSamplesAsSinglePrecisionValues)
{
    LocaleGuard c(LocaleGuard::C());
    TFormStatistics form;
    form.SampleSource = [](int) { return std::vector<double> {0.1, 0.1, 0.1, 0.2}; };
    form.btnAnalyzeClick();
    // The stored element is compared with 0.1 rounded to float, which differs from the double 0.1;
    // the mean of 0.1f, 0.1f, 0.1f and 0.2f still prints as 0.1250 with four decimals.
    EXPECT_DOUBLE_EQ(form.Vec1().Elem(1), static_cast<double>(0.1f));
    // value(2) gives an empty string when the memo has fewer than three lines, so a short memo
    // fails the comparison instead of indexing out of range.
    EXPECT_EQ(form.Memo1()->toPlainText().split('\n').value(2).toStdString(),
              "Mean       =  0.1250");
}

TEST(StatisticsWindow, ANewAnalysisReplacesTheLinesAndShowingClearsThem)
{
    LocaleGuard german(LocaleGuard::German());
    TFormStatistics form;
    std::vector<double> samples(1000, 7.0);
    form.SampleSource = [&samples](int) { return samples; };
    form.btnAnalyzeClick();
    // The source shrinks between runs, so the second analysis must hold two values and not keep
    // any of the first thousand.
    samples = {1, 2};
    form.btnAnalyzeClick();

    const QStringList lines = form.Memo1()->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[1].toStdString(), "Max        =  2,0000");
    EXPECT_EQ(form.Vec1().NrOfElem(), 2);

    // Showing the window empties the memo although an analysis is held.
    form.show();
    EXPECT_TRUE(form.Memo1()->toPlainText().isEmpty());
    form.hide();
}

TEST(StatisticsWindow, CopyPutsTheWholeMemoOnTheClipboard)
{
    LocaleGuard german(LocaleGuard::German());
    TFormStatistics form;
    form.SampleSource = [](int) { return std::vector<double> {1, 2, 3, 4}; };
    form.btnAnalyzeClick();
    // Cleared first, so that text left on the clipboard cannot satisfy the comparison.
    QGuiApplication::clipboard()->clear();

    form.btnCopyClick();

    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              form.Memo1()->toPlainText().toStdString());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith("Kurtoisis  =  -1,2000"));
}

} // namespace
