// Small vector icons shared by cards, buttons, gauges and the tutorial pages.
// Each draws centred on (x, y) and scaled so that the icon is about `s` points tall.
#pragma once

#include "core.h"

namespace gen {

extern const Color kOutline;

void iconSword(cairo_t* cr, double x, double y, double s, double angleDeg);
void iconCrossedSwords(cairo_t* cr, double x, double y, double s);
void iconHeart(cairo_t* cr, double x, double y, double s, Color c);
void iconSkull(cairo_t* cr, double x, double y, double s, Color bone, Color eyes);
void iconBomb(cairo_t* cr, double x, double y, double s);
void iconShield(cairo_t* cr, double x, double y, double s, bool cracked);
void iconLightning(cairo_t* cr, double x, double y, double s, Color c);
void iconFist(cairo_t* cr, double x, double y, double s);
void iconChevrons(cairo_t* cr, double x, double y, double s);
void iconPlay(cairo_t* cr, double x, double y, double s);
void iconGear(cairo_t* cr, double x, double y, double s);
void iconTrophy(cairo_t* cr, double x, double y, double s);
void iconGrid(cairo_t* cr, double x, double y, double s);
void iconHouse(cairo_t* cr, double x, double y, double s);
void iconRetry(cairo_t* cr, double x, double y, double s);
void iconVideo(cairo_t* cr, double x, double y, double s);
void iconFlag(cairo_t* cr, double x, double y, double s);
void iconNote(cairo_t* cr, double x, double y, double s);
void iconSpeaker(cairo_t* cr, double x, double y, double s);
void iconArrowLeft(cairo_t* cr, double x, double y, double s);
void iconPause(cairo_t* cr, double x, double y, double s);
void iconCross(cairo_t* cr, double x, double y, double s);
void iconHand(cairo_t* cr, double x, double y, double s);

}  // namespace gen
