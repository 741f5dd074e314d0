#pragma once
// Lists of marked records: each mark holds the record's key and, when there is one, the
// dataset's bookmark of it. A set of mark lists has one current list that receives new
// marks.
#include "platform/data/dataset.h"

#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class TXBookMarks;
class TXBookMarksList;

/// One mark.
struct TXBookMark {
    QVariant Key;
    /// The dataset's bookmark of the record; 0 for none.
    data::Bookmark Bookmark = 0;
};

/// (BookMarks, BookMark).
using TNotifyBookMarkEvent = std::function<void(TXBookMarks *BookMarks, TXBookMark *BookMark)>;

/// A list of marks, which it owns, with a cursor for stepping. Keys compare with
/// VarEquals: a key matches only a key of the same type.
class TXBookMarks {
public:
    explicit TXBookMarks(TXBookMarksList *owner = nullptr) : m_owner(owner) {}
    TXBookMarks(const TXBookMarks &) = delete;
    TXBookMarks &operator=(const TXBookMarks &) = delete;
    ~TXBookMarks() { Clear(); }

    TXBookMarksList *Owner() const { return m_owner; }
    int Count() const { return static_cast<int>(m_marks.size()); }
    /// The mark at index, nullptr outside the list.
    TXBookMark *Items(int index) const;
    int Cursor() const { return m_cursor; }

    /// -1 when a mark with an equal key exists; else OnAdd (before the mark is in the
    /// list), then the mark is appended and its position answered.
    int AddMark(const QVariant &key, data::Bookmark bookmark);
    /// The first mark with an equal key, nullptr when none.
    TXBookMark *FindMark(const QVariant &key) const;
    /// Removes the mark at index (OnDelete first when it has a bookmark); nothing
    /// outside the list.
    void DeleteMark(int index);
    /// Cursor := 0 / Count - 1 / Cursor + 1 / Cursor - 1; the mark there, nullptr when
    /// none. The cursor keeps moving past either end.
    TXBookMark *FirstMark();
    TXBookMark *LastMark();
    TXBookMark *NextMark();
    TXBookMark *PriorMark();
    /// Deletes every mark.
    void Clear();

    TNotifyBookMarkEvent OnAdd;
    TNotifyBookMarkEvent OnDelete;

private:
    int indexOf(const QVariant &key) const;

    TXBookMarksList *m_owner;
    std::vector<std::unique_ptr<TXBookMark>> m_marks;
    int m_cursor = -1;
};

/// The set of a query's mark lists, which it owns; every list relays its OnAdd and
/// OnDelete to OnAddBookMark and OnDeleteBookMark.
class TXBookMarksList {
public:
    /// The set for query (borrowed; its bookmarks are plain values, nothing to free).
    explicit TXBookMarksList(data::DataSet *query = nullptr) : m_query(query) {}
    TXBookMarksList(const TXBookMarksList &) = delete;
    TXBookMarksList &operator=(const TXBookMarksList &) = delete;
    ~TXBookMarksList() { Clear(); }

    data::DataSet *Query() const { return m_query.data(); }
    /// The list receiving new marks; nullptr at creation and after Clear.
    TXBookMarks *Current() const { return m_current; }
    int Count() const { return static_cast<int>(m_lists.size()); }
    TXBookMarks *Items(int index) const;

    /// A new list owned by this set, made current.
    TXBookMarks *AddBookMarks();
    /// Removes from every list the mark whose key equals key.
    void DeleteMarkInAll(const QVariant &key);
    /// Deletes every mark of every list, frees the lists; no list is current.
    void Clear();

    TNotifyBookMarkEvent OnAddBookMark;
    TNotifyBookMarkEvent OnDeleteBookMark;

private:
    QPointer<data::DataSet> m_query;
    std::vector<std::unique_ptr<TXBookMarks>> m_lists;
    TXBookMarks *m_current = nullptr;
};
