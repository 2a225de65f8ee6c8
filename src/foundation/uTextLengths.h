#pragma once

// The longest name of each kind a shop may type. What can be typed is what every screen shows
// whole: the box or grid cell a name is typed into and the on-screen keyboard it opens stop at
// the length, and the lists and grids that show the name are fitted to a name of that length in
// the widest letters (full-width Hangul syllables; a capital W is narrower).
//
// The lengths come from the names shops give and the room the screens have at 1366 x 768:
//  - a basic service, 6: "드라이클리닝", "물세탁(손)"; the reception grid's and the order lists'
//    service column is the narrowest that shows it;
//  - a good, 11: "캐시미어롱코트(남성)"; eleven syllables are what the reception grid's goods
//    column takes beside its picture at 1366 pixels in the normal design, the service's six and
//    every other column keeping its designed width, so that the grid never scrolls sideways.
//    The first-run price list's few names of 13 (with two brackets, "등산점퍼(패딩고어텍스)")
//    are as wide as 11.7 syllables: they still fit, and keep their length;
//  - a goods group, 8: "남성정장/재킷"; eight syllables are what the goods-group choice's
//    buttons and the wide reception's group tiles hold; the first-run "오리털점퍼(거위)", of 9
//    with two brackets, is narrower and keeps its length;
//  - a customer, 10: a name with the flat or the shop it belongs to, "김서연(302호)". The customer
//    card's name box takes the 100 letters it always has (a company's full name may be long);
//    the lists are fitted to names of ten, and a longer one widens its column, the list
//    scrolling sideways to it;
//  - a colour, 6: "네이비블루", "연한베이지"; the colour tile's box holds it.
// Names stored before (converted from the older product) keep their length.
namespace TextLengths {

inline constexpr int kServiceName = 6;
inline constexpr int kGoodName = 11;
inline constexpr int kGoodGroupName = 8;
inline constexpr int kCustomerName = 10;
inline constexpr int kColorName = 6;

} // namespace TextLengths
