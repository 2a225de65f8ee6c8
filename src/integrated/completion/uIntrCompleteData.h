#pragma once

#include "foundation/uDBHashMap.h"

#include "uIntrGarmentModel.h"

#include <QString>

#include <exception>
#include <functional>

// The database side of the shop-wide completion and wardrobe screen: the list queries of its
// three tabs and the three operations on the chosen garments. Each operation runs on a
// connection of its own in one transaction, journalled, and raises (after the rollback) on any
// failure; the screen shows and logs it.
// The tabs of the screen, as far as their search boxes differ.
enum class TIntrTab { DueDate, Staying, Wardrobe };

// What a search of the search box did: the find step's outcome and the notice spoken (empty
// when nothing was spoken).
struct TIntrScan
{
    TIntrFound Found;
    QString Spoken;
};

namespace IntrComplete {

// The garments not yet completed whose scheduled release date lies in the period (both days
// included); without a period, every garment not yet completed.
TDBHashMapList SelectInComplete(const QString &frDate, const QString &toDate);
TDBHashMapList SelectInComplete();
// The not-yet-completed garments the search box names (reception or tag number), whatever their date.
TDBHashMapList SelectInCompleteAdd(const QString &searchText, int searchKind);
// The completed garments of one wardrobe number, or of every wardrobe for 0.
TDBHashMapList SelectLaundry(int wardrobeNo);
// The completed garments the search box names, in every wardrobe.
TDBHashMapList SelectLaundryAdd(const QString &searchText, int searchKind);
// The query parameters of a search box text: "Idx" for a reception number, or the lists of tag
// numbers and branch prefixes of both readings of a tag; every value is bound on its own.
TDBHashMap SearchParams(const QString &searchText, int searchKind);

// Marks each chosen garment completed ("03") into the wardrobe number at one completion time, and
// adds 1 to its customer's completed count per garment.
void UpdateLaundryComplete(const TIntrGarmentModel &model, int wardrobeNo);
// Moves the chosen garments to another wardrobe number; status and completion time stay.
void MoveWadrobe(const TIntrGarmentModel &model, int wardrobeNo);
// Puts the chosen garments back to received ("00") with no completion time and no wardrobe,
// saving each customer row before taking 1 from its completed count (never below 0).
void CancelCompletion(const TIntrGarmentModel &model);

// The search box of a tab (a typed or scanned text and Enter). The due-date and wardrobe tabs
// first append the garments their list query finds for the text; a failing query goes to
// queryFailed and the find goes on over the rows listed. Then the text chooses its garments.
// The due-date tab speaks what its query found, the other two what a tag search chose; a
// reception-number search in those two speaks nothing.
TIntrScan Search(TIntrGarmentModel &model, TIntrTab tab, const QString &text, int searchKind,
                 const std::function<void(const std::exception &)> &queryFailed);

// The completion message to every customer whose chosen reception is now wholly completed;
// returns how many messages went into the one request (0: none was made).
int SendLaunryMsg(const TIntrGarmentModel &model);

}
