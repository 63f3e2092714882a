// The aging rule: buckets of 30 days, payments paying the oldest charges first, credits in
// Current, and buckets that always add up to the account's amount.
#include <gtest/gtest.h>

#include <QLocale>
#include <random>

#include "report_ledgers.h"
#include "reports/aging.h"

namespace {

using money::Currency;
using report_testing::AsOf;
using report_testing::Cents;
using report_testing::InCents;
using reports::AgingLine;
using reports::AgingLines;
using reports::Bucket;
using reports::Buckets;


// Checks the aging rule from its smallest part to the whole. Fixed dates pin the edges of the
// buckets, hand-made lines pin how payments, credits and unexplained amounts are spread, and a
// ledger record adds the reading of its date texts. A long run of random accounts then checks
// properties that must hold whatever the amounts are, and that aging a record's encoded bytes
// agrees with aging the record itself. Ages are counted back from AsOf, March 31, 2026, so moving
// that date would change the expected buckets.
TEST(Aging, BucketsRunFromTheAsOfDateInThirtyDaySteps) {
  const struct {
    std::optional<QDate> date;
    Bucket bucket;
  } cases[] = {
      {QDate(2026, 3, 31), Bucket::Current},     {QDate(2026, 3, 1), Bucket::Current},  // 30 days
      {QDate(2026, 2, 28), Bucket::Days31To60},  {QDate(2026, 1, 30), Bucket::Days31To60},  // 60
      {QDate(2026, 1, 29), Bucket::Days61To90},  {QDate(2025, 12, 31), Bucket::Days61To90},  // 90
      {QDate(2025, 12, 30), Bucket::Over90},     {QDate(2019, 6, 1), Bucket::Over90},
      {QDate(2026, 4, 15), Bucket::Current},  // after the as-of date
      {std::nullopt, Bucket::Undated},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reports::BucketOf(c.date, AsOf), c.bucket) << (c.date ? c.date->toString(Qt::ISODate).toStdString() : "undated");
  }
}

// Builds a line from whole cents; a line given one amount is a charge without a payment.
AgingLine Line(std::optional<QDate> date, std::int64_t chargeCents, std::int64_t paymentCents = 0) {
  return {date, Cents(chargeCents), Cents(paymentCents)};
}

// One row of the table below: the lines in the order the account holds them, which need not be
// date order, and the buckets they must give.
struct AgingCase {
  const char* name;
  std::vector<AgingLine> lines;
  std::optional<std::int64_t> amountCents;  // the stored amount; the lines' sum when not given
  Buckets expected;
};

TEST(Aging, PaymentsPayTheOldestChargesFirstAndWhatIsLeftIsAged) {
  const QDate jan1(2026, 1, 1), mar1(2026, 3, 1), mar20(2026, 3, 20), dec1(2025, 12, 1), feb15(2026, 2, 15);
  // In the case of a payment that pays two charges, 150.00 first clears the 100.00 of January 1,
  // although that line comes second, then takes 50.00 off the 200.00 of March 1 and leaves 150.00
  // in Current. Where the stored amount is 80.00 but the lines come to 150.00, the missing 70.00
  // acts as a payment and leaves 30.00 of January's charge.
  const AgingCase cases[] = {
      {"nothing owed", {}, {}, InCents(0, 0, 0, 0, 0)},
      {"a charge of today", {Line(AsOf, 10000)}, {}, InCents(10000, 0, 0, 0, 0)},
      {"one charge in each bucket",
       {Line(mar1, 100), Line(QDate(2026, 2, 28), 200), Line(QDate(2026, 1, 29), 300), Line(QDate(2025, 12, 30), 400),
        Line(std::nullopt, 500)},
       {},
       InCents(100, 200, 300, 400, 500)},
      {"a payment pays the oldest charge, then the next",
       {Line(mar1, 20000), Line(jan1, 10000), Line(mar20, 0, 15000)}, {}, InCents(15000, 0, 0, 0, 0)},
      {"a payment dated before the charges pays them too", {Line(jan1, 10000), Line(dec1, 0, 4000)}, {},
       InCents(0, 0, 6000, 0, 0)},
      {"undated charges are taken for the oldest", {Line(dec1, 10000), Line(std::nullopt, 4000), Line(mar1, 0, 5000)},
       {}, InCents(0, 0, 0, 9000, 0)},
      {"a credit balance stays a credit in Current", {Line(jan1, 10000), Line(mar1, 0, 15000)}, {},
       InCents(-5000, 0, 0, 0, 0)},
      {"a payment alone is a credit", {Line(std::nullopt, 0, 2000)}, {}, InCents(-2000, 0, 0, 0, 0)},
      {"a charge and a payment on one line", {Line(jan1, 10000, 2500)}, {}, InCents(0, 0, 7500, 0, 0)},
      {"a negative charge pays", {Line(jan1, 10000), Line(mar1, -3000)}, {}, InCents(0, 0, 7000, 0, 0)},
      {"a negative payment is owed from its date", {Line(feb15, 0, -2500)}, {}, InCents(0, 2500, 0, 0, 0)},
      {"an amount the lines do not explain is undated", {Line(mar1, 10000)}, 13000, InCents(10000, 0, 0, 0, 3000)},
      {"an amount below the lines pays the oldest", {Line(jan1, 10000), Line(mar1, 5000)}, 8000,
       InCents(5000, 0, 3000, 0, 0)},
      {"amounts at the edge of the range",
       {{jan1, Currency::max(), {}}, {mar1, Currency::max(), {}}, {mar20, {}, Currency::max()}},
       {},
       {Currency::max(), {}, {}, {}, {}}},
  };
  for (const AgingCase& c : cases) {
    SCOPED_TRACE(c.name);
    AgingLines lines;
    // Two charges of the largest amount overflow 64 bits before the payment brings the sum back
    // into range, so it is kept in 128 bits.
    __extension__ __int128 sum = 0;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      lines[i] = c.lines[i];
      sum += __extension__ __int128{c.lines[i].charge.raw()} - c.lines[i].payment.raw();
    }
    // A sum above the range is held at the largest amount. The lower end needs no such step, as
    // the lowest sum in the table is -50.00.
    const Currency amount =
        c.amountCents ? Cents(*c.amountCents)
                      : (sum > INT64_MAX ? Currency::max() : Currency::fromRaw(static_cast<std::int64_t>(sum)));
    EXPECT_EQ(reports::AgeLines(lines, amount, AsOf), c.expected);
  }
}

TEST(Aging, AnAccountIsAgedByTheDatesItsLinesHoldAndItsFifthBalance) {
  const reports::DateReader dates{QLocale(QStringLiteral("en_US"))};
  // The five lines cover a date in each of the books' forms, a blank one and two that are no
  // dates. The payment's own date is unreadable, which does not stop it from paying.
  records::LedgerRecord account = report_testing::Account(
      "Harbor Bakery", {{"12/01/2025", "Invoice 1001", 10000, 0},
                        {"N/A", "Invoice 1002", 5000, 0},
                        {"", "Invoice 1003", 2000, 0},
                        {"3/15/26", "Invoice 1004", 4000, 0},
                        {"garbled date", "Check 7", 0, 3000}},
      /*forwardCents=*/99900);  // shown, never summed
  // 100.00 + 50.00 + 20.00 + 40.00 - 30.00 = 180.00; the 999.00 brought forward is not in it.
  EXPECT_EQ(reports::AmountOf(account), Cents(18000));
  // The two undated charges, 70.00 together, count as oldest and take the whole payment of 30.00,
  // leaving 40.00. December's 100.00 stays untouched in Over 90.
  EXPECT_EQ(reports::AgeAccount(account, AsOf, dates), InCents(4000, 0, 0, 10000, 4000));
  // A fifth balance that disagrees with the lines is still the amount aged.
  account.Entries[4].Balance = Cents(20000);
  // The balance is now 20.00 more than the lines explain, and that difference joins the undated
  // 40.00.
  EXPECT_EQ(reports::AgeAccount(account, AsOf, dates), InCents(4000, 0, 0, 10000, 6000));
}

// Random accounts as books hold them: dates in the books' forms, the locale's, blank or
// garbled, after the as-of date too; amounts mostly small, some negative, some at the edge
// of the range; fifth balances mostly as the ledger computes them, some not.
class RandomAccounts {
 public:
  explicit RandomAccounts(unsigned seed) : random_(seed) {}

  records::LedgerRecord next() {
    records::LedgerRecord account;
    // Five lines with amounts at the edge of the range can run past 64 bits, so the balance is
    // summed in 128 and checked before it is narrowed.
    __extension__ __int128 balance = 0;
    for (records::LedgerEntry& entry : account.Entries) {
      entry.EntryDate.assign(date());
      entry.Debit = amount();
      entry.Credit = amount();
      balance += __extension__ __int128{entry.Debit.raw()} - entry.Credit.raw();
    }
    const bool fits = balance >= INT64_MIN && balance <= INT64_MAX;
    // A balance that fits is stored as computed about eight times in ten. Otherwise the account
    // gets an unrelated amount, so the buckets must also add up when balance and lines disagree.
    account.Entries[4].Balance =
        fits && pick(10) < 8 ? Currency::fromRaw(static_cast<std::int64_t>(balance)) : amount(/*anyAmount=*/true);
    return account;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::string date() {
    // From 400 days before the as-of date to 40 after it, which reaches each dated bucket and
    // future dates too.
    const QDate day = AsOf.addDays(std::uniform_int_distribution<int>(-400, 40)(random_));
    // Cases 4 and 5 fall to the default, so half of the dates have the long form; a sixth each are
    // short, blank or impossible.
    switch (pick(6)) {
      case 0: return day.toString(QStringLiteral("MM/dd/yyyy")).toStdString();
      case 1: return day.toString(QStringLiteral("M/d/yy")).toStdString();
      case 2: return "";
      case 3: return "13/45/2026";
      default: return day.toString(QStringLiteral("MM/dd/yyyy")).toStdString();
    }
  }

  Currency amount(bool anyAmount = false) {
    // With anyAmount the choice is 1 to 3: the full range, a small raw value of either sign, or an
    // extreme. Without it, half of the draws are ordinary positive amounts up to 5,000.00 and one
    // in eight is zero.
    switch (anyAmount ? 1 + pick(3) : pick(8)) {
      case 1: return Currency::fromRaw(std::uniform_int_distribution<std::int64_t>(INT64_MIN, INT64_MAX)(random_));
      case 2: return Currency::fromRaw(std::uniform_int_distribution<std::int64_t>(-1000000, 1000000)(random_));
      case 3: return pick(2) ? Currency::max() : Currency::min();
      case 4: case 5: case 6: case 7: return Cents(std::uniform_int_distribution<std::int64_t>(1, 500000)(random_));
      default: return {};
    }
  }

  std::mt19937_64 random_;
};

TEST(Aging, ForManyRandomAccountsTheBucketsAddUpToTheAmountAndTheOldestIsPaidFirst) {
  const reports::DateReader dates{QLocale(QStringLiteral("en_US"))};
  // The fixed seed repeats the same accounts on each run, so the number in a failure message leads
  // back to the same account.
  RandomAccounts accounts(20260331);
  // From the oldest bucket to the newest.
  const Bucket byAge[] = {Bucket::Undated, Bucket::Over90, Bucket::Days61To90, Bucket::Days31To60, Bucket::Current};
  // One object ages the whole run, so anything carried over from one account to the next would
  // show up as a difference from AgeAccount().
  reports::AccountAging fromBytes(AsOf, dates);
  for (int n = 0; n < 20000; ++n) {
    const records::LedgerRecord account = accounts.next();
    const Buckets buckets = reports::AgeAccount(account, AsOf, dates);
    // The aged list ages the record's bytes, the statement the record: the same buckets.
    ASSERT_EQ(fromBytes.age(account.encode()), buckets) << "account " << n;
    const Currency amount = account.Entries[4].Balance;
    SCOPED_TRACE("account " + std::to_string(n) + ", amount " + std::to_string(amount.raw()));

    __extension__ __int128 sum = 0;
    for (const Currency b : buckets) sum += b.raw();
    ASSERT_TRUE(sum == amount.raw()) << "the buckets do not add up to the amount";

    // What each bucket's lines owe: positive charges and negative payments by their dates,
    // and what the lines do not explain, undated.
    __extension__ __int128 owed[reports::BucketCount] = {};
    // Negative charges and positive payments lower this sum without adding to what a bucket owes,
    // since they pay instead.
    __extension__ __int128 activity = 0;
    for (const records::LedgerEntry& e : account.Entries) {
      const int bucket = static_cast<int>(reports::BucketOf(dates.read(e.EntryDate.trimmed(), AsOf), AsOf));
      if (e.Debit.raw() > 0) owed[bucket] += e.Debit.raw();
      if (e.Credit.raw() < 0) owed[bucket] -= e.Credit.raw();
      activity += __extension__ __int128{e.Debit.raw()} - e.Credit.raw();
    }
    // Lines of 100.00 with a stored amount of 130.00 leave 30.00 unexplained, which counts as an
    // undated charge. An amount below the lines adds nothing here, because it works as a payment.
    if (amount.raw() > activity) owed[static_cast<int>(Bucket::Undated)] += amount.raw() - activity;

    // A credit has no unpaid charges left to place, so the limits per bucket checked below do not
    // apply to it.
    if (amount.raw() < 0) {
      EXPECT_EQ(buckets[0], amount) << "a credit balance is all in Current";
      continue;
    }
    bool olderHoldsSomething = false;
    for (const Bucket b : byAge) {
      const std::int64_t left = buckets[static_cast<int>(b)].raw();
      // A payment can reduce a bucket to zero but not below, and no bucket may hold more than its
      // own lines owe.
      ASSERT_TRUE(left >= 0 && left <= owed[static_cast<int>(b)]) << "bucket " << static_cast<int>(b);
      // Once an older bucket is left unpaid, no payment reached a newer one.
      if (olderHoldsSomething) {
        // If 100.00 is owed in Over 90 and 50.00 in Current, an amount of 80.00 means 70.00 was
        // paid. It must leave 30.00 in Over 90 and the full 50.00 in Current.
        ASSERT_TRUE(left == owed[static_cast<int>(b)]) << "bucket " << static_cast<int>(b);
      }
      // Set after the check, because the first bucket with something left may itself be partly
      // paid.
      olderHoldsSomething = olderHoldsSomething || left > 0;
    }
  }
}

}  // namespace
