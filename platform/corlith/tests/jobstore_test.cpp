// The record store and the C functions of the job in memory.
#include "platform/corlith/corlith_job.h"
#include "platform/corlith/jobbuild.h"
#include "platform/corlith/jobrecords.h"
#include "platform/corlith/ownedchain.h"
#include "platform/corlith/recordstore.h"
#include "platform/corlith/testing/testjobs.h"

#include <gtest/gtest.h>

using namespace corlith;

namespace {

// Walks the chain from head through nextRecord until it reaches null, and collects the 32-bit
// integer at offset in each record, so a test can check the order in which records were appended.
std::vector<std::int32_t> chainValues(void *head, int offset)
{
    std::vector<std::int32_t> values;
    for (void *r = head; r; r = nextRecord(r))
        values.push_back(readInt(r, offset));
    return values;
}

TEST(RecordStore, ReferencesResolveUntilFreedAndNeverAfter)
{
    RecordStore &store = RecordStore::instance();
    void *a = store.create(rec::KindCutNode);
    ASSERT_NE(a, nullptr);
    // A live record gets a nonzero reference, and resolving that reference gives back the same
    // address.
    const Ref ref = store.refOf(a);
    EXPECT_NE(ref, 0u);
    EXPECT_EQ(store.resolve(ref), a);
    EXPECT_EQ(readInt(a, rec::header::Kind), rec::KindCutNode);
    store.freeChain(a);
    // Once the record is freed, its reference resolves to nothing instead of to the freed memory.
    EXPECT_EQ(store.resolve(ref), nullptr);
    // The slot is reused, but the old reference still names nothing.
    void *b = store.create(rec::KindCutNode);
    EXPECT_EQ(store.resolve(ref), nullptr);
    // Even if b takes a's slot, b gets a new reference, so the old one cannot name it.
    EXPECT_NE(store.refOf(b), ref);
    store.freeChain(b);
}

TEST(RecordStore, AStaleReferenceNeverMatchesAgainHoweverOftenItsSlotIsReused)
{
    RecordStore &store = RecordStore::instance();
    void *first = store.create(rec::KindCutNode);
    const Ref stale = store.refOf(first);
    store.freeChain(first);
    // Past the range of the generation kept in a reference.
    for (int i = 0; i < 600; ++i) {
        // Each pass frees the record again, so the next create can take the same slot once more;
        // the stale reference must still resolve to nothing after every reuse, including after the
        // slot's generation has gone round its range.
        void *again = store.create(rec::KindCutNode);
        ASSERT_NE(again, nullptr);
        ASSERT_EQ(store.resolve(stale), nullptr) << "after " << i << " reuses";
        ASSERT_NE(store.refOf(again), stale);
        store.freeChain(again);
    }
}

TEST(RecordStore, ATextReferenceIsNoRecord)
{
    RecordStore &store = RecordStore::instance();
    const std::size_t before = store.liveCount();
    const Ref text = store.createText("x"); // a 2-byte block
    EXPECT_EQ(store.resolve(text), nullptr);
    EXPECT_EQ(CorlithResolve(text), nullptr);
    EXPECT_STREQ(store.text(text), "x");

    // A link or a chain link holding the text resolves to nothing and frees nothing
    // beyond the record (under ASan: no read past the small block).
    void *node = store.create(rec::KindCutNode);
    // Text references are written into a record's Next field and into a link field, where only
    // record references belong; both readers must answer null rather than read the text block as a
    // record.
    writeRef(node, rec::header::Next, text);
    writeRef(node, rec::cutnode::FirstChild, text);
    EXPECT_EQ(linkAt(node, rec::cutnode::FirstChild), nullptr);
    EXPECT_EQ(nextRecord(node), nullptr);
    store.freeChain(node);
    EXPECT_STREQ(store.text(text), "x") << "a text is freed with its own field only";
    // Texts count towards liveCount, so the text must be freed on its own for the count to return
    // to its starting value.
    store.freeText(text);
    EXPECT_EQ(store.liveCount(), before);
}

TEST(RecordStore, RecordsAreZeroedAndUnknownKindsRefused)
{
    void *r = RecordStore::instance().create(rec::KindJob);
    ASSERT_NE(r, nullptr);
    // Every 32-bit word after the header, up to the size the catalogue gives for the kind, must
    // start at zero.
    for (int offset = rec::header::Size; offset < CSizeOfMEM(rec::KindJob); offset += 4)
        ASSERT_EQ(readInt(r, offset), 0) << "offset " << offset;
    DelAllMEM(r);
    // Only kinds 1 to 61 are in the catalogue, so 0 and 62 make no record.
    EXPECT_EQ(RecordStore::instance().create(0), nullptr);
    EXPECT_EQ(RecordStore::instance().create(62), nullptr);
}

TEST(RecordStore, FreeingAJobFreesEverythingItOwnsButNotWhatItBorrows)
{
    RecordStore &store = RecordStore::instance();
    const std::size_t before = store.liveCount();
    void *job = buildJob(testjobs::smallJob(), QStringLiteral("x.json"));
    ASSERT_NE(job, nullptr);
    EXPECT_GT(store.liveCount(), before);
    // DelAllMEM returns null. The count returning to its starting value shows that no record or
    // text made by the build stays live, although placements also hold links to pieces and sheets
    // that the job owns.
    EXPECT_EQ(DelAllMEM(job), nullptr);
    EXPECT_EQ(store.liveCount(), before);
}

TEST(RecordStore, TextFieldsAreReplacedAndFreed)
{
    RecordStore &store = RecordStore::instance();
    const std::size_t before = store.liveCount();
    void *node = nullptr;
    // With a null head, NewEndMEM makes the record the head of a new chain and stores its address
    // in node.
    ASSERT_NE(NewEndMEM(&node, rec::KindSetupNode), nullptr);
    EXPECT_EQ(CorlithSetText(node, rec::setupnode::Name, "Section"), 0);
    EXPECT_EQ(CorlithSetText(node, rec::setupnode::Name, "Sezione \xc3\xa8"), 0);
    EXPECT_STREQ(textAt(node, rec::setupnode::Name), "Sezione \xc3\xa8");
    // A null text is accepted, and reading the field then gives an empty string.
    EXPECT_EQ(CorlithSetText(node, rec::setupnode::Value, nullptr), 0);
    EXPECT_STREQ(CorlithText(readRef(node, rec::setupnode::Value)), "");
    // Only text fields take texts: a link or an integer would be overwritten.
    EXPECT_EQ(CorlithSetText(node, rec::setupnode::FirstChild, "x"), -1);
    EXPECT_EQ(CorlithSetText(nullptr, rec::setupnode::Name, "x"), -1);
    // Two live objects means the node and one text: the text "Section" was freed when it was
    // replaced, and the null value made no text.
    EXPECT_EQ(store.liveCount(), before + 2);
    // Freeing the node also frees the text held in its field.
    DelAllMEM(node);
    EXPECT_EQ(store.liveCount(), before);
}

TEST(RecordStore, LoopedChainIsFreedWithoutHanging)
{
    RecordStore &store = RecordStore::instance();
    const std::size_t before = store.liveCount();
    void *head = nullptr;
    NewEndMEM(&head, rec::KindCutNode);
    void *last = NewEndMEM(&head, rec::KindCutNode);
    // The second node's Next now points back to the head, so the chain has no end; DelAllMEM must
    // still stop, and it must free each node only once.
    setLink(last, rec::header::Next, head);
    DelAllMEM(head);
    EXPECT_EQ(store.liveCount(), before);
}

TEST(RecordChains, NewEndAppendsAndElementsCountFromZero)
{
    void *head = nullptr;
    // NumEndMEM gives the index of the last element, so an empty chain gives -1 and a chain of
    // three gives 2.
    EXPECT_EQ(NumEndMEM(head), -1);
    EXPECT_EQ(GetElmMEM(head, 0), nullptr);
    for (int i = 0; i < 3; ++i)
        writeInt(NewEndMEM(&head, rec::KindCutNode), rec::cutnode::CutPosition, 10 * i);
    EXPECT_EQ(chainValues(head, rec::cutnode::CutPosition), (std::vector<std::int32_t>{0, 10, 20}));
    EXPECT_EQ(NumEndMEM(head), 2);
    EXPECT_EQ(GetElmMEM(head, 0), head);
    EXPECT_EQ(readInt(GetElmMEM(head, 2), rec::cutnode::CutPosition), 20);
    EXPECT_EQ(GetElmMEM(head, 3), nullptr);
    // An index past the end gives null, but a negative index gives the head.
    EXPECT_EQ(GetElmMEM(head, -3), head);
    // An unknown kind appends nothing and returns null, and the chain keeps its three nodes.
    EXPECT_EQ(NewEndMEM(&head, 99), nullptr);
    EXPECT_EQ(NewEndMEM(nullptr, rec::KindCutNode), nullptr);
    EXPECT_EQ(DelAllMEM(head), nullptr);
    EXPECT_EQ(DelAllMEM(nullptr), nullptr);
}

TEST(OwnedChain, FreesItsChainOnceAndHandsItOnWhenAsked)
{
    RecordStore &store = RecordStore::instance();
    const std::size_t before = store.liveCount();
    void *kept = nullptr;
    {
        OwnedChain a;
        ASSERT_NE(a.append(rec::KindCutNode), nullptr);
        ASSERT_NE(a.append(rec::KindCutNode), nullptr);
        EXPECT_EQ(NumEndMEM(a.get()), 1);
        EXPECT_EQ(a.append(99), nullptr);
        OwnedChain b(std::move(a));
        EXPECT_FALSE(a);
        // Resetting to the head the chain already holds must keep that chain; freeing it would
        // leave b holding freed records.
        b.reset(b.get()); // the same head is kept, not freed
        EXPECT_EQ(store.liveCount(), before + 2);
        OwnedChain c(buildJob(testjobs::smallJob()));
        // Move assignment frees the job c held and takes b's two nodes, so the count stays at two
        // above the start.
        c = std::move(b); // the job goes, the two nodes move in
        EXPECT_EQ(store.liveCount(), before + 2);
        OwnedChain d;
        d.append(rec::KindCutNode);
        // release gives the head away, so d's destructor frees nothing and the node stays live
        // after the scope ends.
        kept = d.release();
        EXPECT_FALSE(d);
    }
    // c freed the two nodes; the released node outlives its owner.
    EXPECT_EQ(store.liveCount(), before + 1);
    // A temporary OwnedChain takes the released node back, and reset frees it.
    OwnedChain(kept).reset();
    EXPECT_EQ(store.liveCount(), before);
}

TEST(KindCatalogue, CoversKindsOneToSixtyOneAndFitsEveryRecord)
{
    for (int kind = 1; kind <= 61; ++kind) {
        // Every kind from 1 to 61 must be at least as large as the header and have a description;
        // outside that range, the size is 0 and the description is empty.
        EXPECT_GE(CSizeOfMEM(kind), rec::header::Size) << kind;
        EXPECT_STRNE(CDescOfMEM(kind), "") << kind;
    }
    EXPECT_EQ(CSizeOfMEM(0), 0);
    EXPECT_EQ(CSizeOfMEM(62), 0);
    EXPECT_STREQ(CDescOfMEM(-1), "");
    // The last field of each record lies inside its kind's size.
    EXPECT_GE(CSizeOfMEM(rec::KindMain), rec::main::CurrentJob + 4);
    EXPECT_GE(CSizeOfMEM(rec::KindJob), rec::job::Algorithm + 4);
    // This field is eight bytes wide, so its end lies at its offset plus 8.
    EXPECT_GE(CSizeOfMEM(rec::KindSheet), rec::sheet::WastePercent + 8);
    EXPECT_GE(CSizeOfMEM(rec::KindPiece), rec::piece::GrindY2 + 4);
    EXPECT_GE(CSizeOfMEM(rec::KindLayout), rec::layout::CutTree + 4);
    EXPECT_GE(CSizeOfMEM(rec::KindPlacement), rec::placement::Piece + 4);
    EXPECT_GE(CSizeOfMEM(rec::KindCutNode), rec::cutnode::CutPosition + 4);
    EXPECT_EQ(CSizeOfMEM(rec::KindSetupNode), 28);
}

TEST(KindCatalogue, ReportedSizeCanBeChangedForTests)
{
    const int32_t real = CSizeOfMEM(19);
    CorlithSetReportedSize(19, 150);
    EXPECT_EQ(CSizeOfMEM(19), 150);
    EXPECT_EQ(CSizeOfMEM(20), real);
    // A size of -1 removes the override, and only kind 19 was ever changed.
    CorlithSetReportedSize(19, -1);
    EXPECT_EQ(CSizeOfMEM(19), real);
}

TEST(CurrentJob, ScopedJobInstallsAndFreesTheJob)
{
    GetLMain(); // the root lives on; count from after it exists
    const std::size_t before = RecordStore::instance().liveCount();
    {
        testjobs::ScopedJob scoped(testjobs::smallJob());
        ASSERT_NE(scoped.job(), nullptr);
        EXPECT_EQ(linkAt(GetLMain(), rec::main::CurrentJob), scoped.job());
        void *job = scoped.job();
        EXPECT_STREQ(textAt(job, rec::job::FilePath), "memory-job.json");
        EXPECT_EQ(readInt(job, rec::job::PositionCount), 3);
        EXPECT_EQ(readInt(job, rec::job::LayoutCount), 2);
        // The packed value keeps 14 in its low five bits, 3 in the next four and 44 from bit 9 up:
        // 22528 + 96 + 14 = 22638.
        EXPECT_EQ(readInt(job, rec::job::PackedDate), (44 << 9) + (3 << 5) + 14);
        void *second = GetElmMEM(linkAt(job, rec::job::FirstLayout), 1);
        void *placement = linkAt(second, rec::layout::FirstPlacement);
        // The second layout's placement links to the job's second piece, and the layout links to
        // the job's first sheet; these are links to the job's own records, not copies.
        EXPECT_EQ(linkAt(placement, rec::placement::Piece), GetElmMEM(linkAt(job, rec::job::FirstPiece), 1));
        EXPECT_EQ(linkAt(second, rec::layout::Sheet), linkAt(job, rec::job::FirstSheet));
    }
    // Leaving the scope clears the root's link to the current job and frees the job, so the count
    // is back where it started.
    EXPECT_EQ(linkAt(GetLMain(), rec::main::CurrentJob), nullptr);
    EXPECT_EQ(RecordStore::instance().liveCount(), before);
}

TEST(CurrentJob, BuildRefusesLinksOutOfRange)
{
    const std::size_t before = RecordStore::instance().liveCount();
    JobData data = testjobs::smallJob();
    // Piece index 7 and sheet index -1 are out of range. The build must refuse each of them, and
    // the unchanged count shows that it frees anything it had already made.
    data.layouts[1].placements[0].piece = 7;
    EXPECT_EQ(buildJob(data), nullptr);
    data = testjobs::smallJob();
    data.layouts[0].sheet = -1;
    EXPECT_EQ(buildJob(data), nullptr);
    EXPECT_EQ(RecordStore::instance().liveCount(), before);
}

} // namespace
