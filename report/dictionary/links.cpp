/*
 * Detaches a join from every list that holds it when it is freed, and resets its comparisons to
 * equality.
 */
#include "report/dictionary/links.h"

#include "report/dictionary/structure.h"
#include "report/dictionary/tables.h"

TDSLink::~TDSLink()
{
    if (Table1)
        Table1->LinkList().removeAll(this);
    if (Table2)
        Table2->LinkList().removeAll(this);
    // The dictionary of Table1 is preferred over the link's own owner.
    TKCustomDBStructure *dictionary = Table1 && Table1->Owner() ? Table1->Owner() : m_owner;
    if (dictionary)
        dictionary->LinkList().removeAll(this);
}

void TDSLink::ApplyDefOperator()
{
    Operators.clear();
    for (int i = 0; i < Fields1.size(); ++i)
        Operators << QStringLiteral("=");
}
