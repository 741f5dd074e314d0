/*
 * Keeps lists of record marks. TXBookMarks owns its marks and finds them by a linear VarEquals
 * search, and AddMark refuses a key already present. The cursor methods move m_cursor and answer
 * through the bounds-checked Items, so running off either end yields nullptr. TXBookMarksList
 * creates and owns the lists, makes the newest current, and relays each list's add and delete
 * events to its own handlers.
 */
#include "report/dictionary/bookmarkslist.h"

#include "report/base/variantutils.h"

// --- TXBookMarks

TXBookMark *TXBookMarks::Items(int index) const
{
    // Any index outside 0 to Count - 1, such as the starting cursor of -1, gives nullptr.
    return index >= 0 && index < Count() ? m_marks[index].get() : nullptr;
}

int TXBookMarks::indexOf(const QVariant &key) const
{
    for (int i = 0; i < Count(); ++i)
        if (VarEquals(m_marks[i]->Key, key))
            return i;
    return -1;
}

int TXBookMarks::AddMark(const QVariant &key, data::Bookmark bookmark)
{
    if (indexOf(key) >= 0)
        return -1;
    auto mark = std::make_unique<TXBookMark>(TXBookMark{key, bookmark});
    // If OnAdd throws, the unique_ptr frees the mark and the list is unchanged.
    if (OnAdd)
        OnAdd(this, mark.get());
    m_marks.push_back(std::move(mark));
    return Count() - 1;
}

TXBookMark *TXBookMarks::FindMark(const QVariant &key) const
{
    return Items(indexOf(key));
}

void TXBookMarks::DeleteMark(int index)
{
    TXBookMark *mark = Items(index);
    if (!mark)
        return;
    // A mark with bookmark 0 is removed without calling OnDelete.
    if (mark->Bookmark != 0 && OnDelete)
        OnDelete(this, mark);
    m_marks.erase(m_marks.begin() + index);
}

TXBookMark *TXBookMarks::FirstMark()
{
    m_cursor = 0;
    return Items(m_cursor);
}

TXBookMark *TXBookMarks::LastMark()
{
    // On an empty list this sets the cursor to -1 and answers nullptr.
    m_cursor = Count() - 1;
    return Items(m_cursor);
}

TXBookMark *TXBookMarks::NextMark()
{
    ++m_cursor;
    return Items(m_cursor);
}

TXBookMark *TXBookMarks::PriorMark()
{
    --m_cursor;
    return Items(m_cursor);
}

void TXBookMarks::Clear()
{
    // Deleting one mark at a time gives OnDelete its call for each mark that has a bookmark.
    while (Count() > 0)
        DeleteMark(0);
}

// --- TXBookMarksList

TXBookMarks *TXBookMarksList::Items(int index) const
{
    return index >= 0 && index < Count() ? m_lists[index].get() : nullptr;
}

TXBookMarks *TXBookMarksList::AddBookMarks()
{
    auto list = std::make_unique<TXBookMarks>(this);
    // The relay reads OnAddBookMark when it fires, so handlers set after the list was made still
    // apply.
    list->OnAdd = [this](TXBookMarks *marks, TXBookMark *mark) {
        if (OnAddBookMark)
            OnAddBookMark(marks, mark);
    };
    list->OnDelete = [this](TXBookMarks *marks, TXBookMark *mark) {
        if (OnDeleteBookMark)
            OnDeleteBookMark(marks, mark);
    };
    m_current = list.get();
    m_lists.push_back(std::move(list));
    return m_current;
}

void TXBookMarksList::DeleteMarkInAll(const QVariant &key)
{
    for (const auto &list : m_lists) {
        for (int i = 0; i < list->Count(); ++i)
            if (VarEquals(list->Items(i)->Key, key)) {
                // Only the first match in each list goes; AddMark keeps keys unique within a list.
                list->DeleteMark(i);
                break;
            }
    }
}

void TXBookMarksList::Clear()
{
    for (const auto &list : m_lists)
        list->Clear();
    // The lists are freed only after their marks, so every OnDelete fires while its list still
    // exists.
    m_lists.clear();
    m_current = nullptr;
}
