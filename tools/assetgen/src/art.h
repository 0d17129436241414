// Drawing routines of the asset pack and the selectors the catalogue uses to
// parameterise them.
#pragma once

#include <cairo.h>

#include "catalogue.h"

namespace assetgen {

enum Theme {
    ThSplash,
    ThMenu,
    ThLevelMap,
    ThLoading,
    ThMemory,
    ThRingHall,
    ThRingFinal,
    ThCallGroom,
    ThCallBride,
    ThCard,
    ThCarStreet,
    ThBaratGate,
    ThNikahBride,
    ThNikahGroom,  // upper half only: the groom's side behind a flower screen
    ThCerti,
    ThBidaai,
    ThBedroom,
    ThHaldi,
    ThMenHaldi,
    ThMehandi,
    ThLegMehandi,
    ThSpa,
    ThMenSpa,
    ThMakeup,
    ThDressup,
    ThMenDressup,
};

enum Symbol {
    SyHome,
    SyHouse,
    SyArrow,
    SyPanelArrow,
    SyClose,
    SySoundOn,
    SySoundOff,
    SyCamera,
    SyPlay,
    SyRate,
    SyMoreApps,
    SyPolicy,
    SyVideoBadge,
    SyWatch,
    SyLater,
};

enum BannerStyle {
    BnTitle,   // big game title
    BnRibbon,  // ribbon with lettering
    BnPlain,   // lettering only, with an outline
    BnBubble,  // speech bubble with the words
    BnBubbleEmpty,
    BnPopup,  // rounded panel with a heading and a line
    BnBarFrame,
    BnBar,
    BnCongrats,  // burst behind big lettering
};

enum PanelKind {
    PnDown,       // wooden shelf along the bottom
    PnSide,       // tall side panel
    PnFrame,      // square tool frame
    PnCardThumb,  // pedestal behind the card tools
    PnBaratTool,  // tray for the baraat tools
    PnRmvBoard,   // board under the ring grid
};

enum PropKind {
    PrRing,
    PrRingSmall,  // a ring held up face-on; j = 1 the groom's (blue stone), else the bride's
    PrRingWorn,   // the same ring seen on a level finger: a band across it; j as above
    PrRingBox,
    PrMemoryBox,
    PrBrush,  // paint-surface brush / coverage marker
    PrDrop,
    PrHaldiBowl,
    PrBowlLeaf,
    PrHandLeaf,
    PrSpaBrush,
    PrSprayerIcon,
    PrSprayer,
    PrTowelIcon,
    PrTowel,
    PrSteamerIcon,
    PrSteamer,
    PrPimpleRemoverIcon,
    PrPimpleRemover,
    PrTweezerIcon,
    PrTweezer,  // i = 1 open, 2 pinched
    PrCucumberPlate,
    PrCucumberSlice,
    PrPowderIcon,
    PrPowder,
    PrShinerIcon,
    PrShiner,
    PrMaskBottle,
    PrPlate,
    PrBottleIcon,
    PrBottle,
    PrApplicatorIcon,
    PrApplicator,
    PrDryerIcon,
    PrDryer,
    PrLightIcon,
    PrLight,
    PrNailIcon,
    PrNailBottle,
    PrScissorsIcon,
    PrScissors,
    PrScissorsClosed,
    PrFlowerBasket,
    PrWandIcon,  // i = 1 yellow, 2 pink
    PrWand,
    PrRibbon,   // i = 0 whole, 1 left half, 2 right half
    PrPointer,  // i = frame 1..3
    PrGlass,
    PrMilk,
    PrChocolate,
    PrChocolateBite,
    PrGift,
    PrSwitch,
    PrPen,
    PrSignature,  // i = 1, 2
    PrCar,        // i = design 0..5
    PrCarDecoration,
    PrCarThumb,  // i = 1 car, 2 decoration
    PrCardPart,  // i = part, j = design
    PrCardTool,  // i = part
    PrBed,
    PrCurtain,  // i = 1 left, 2 right
    PrCertificate,
    PrBidaaiCar,
    PrPetal,
    PrStar,
    PrSoft,
    PrWater,
};

enum ItemKind {
    ItMakeupTool,  // makeup / dress-up category thumbnails; i = category
    ItHair,
    ItEyeShadow,
    ItLashes,
    ItLipstick,
    ItEyeBall,
    ItEarring,
    ItDressThumb,
    ItGroomTool,   // groom dress-up category; i = 1..3
    ItGroomThumb,  // i = category, j = item
    ItMehandiThumb,
    ItLegMehandiThumb,
    ItNailThumb,
    ItToeNailThumb,
};

enum RigPart {
    RgMenuCouple,
    RgMenEyes,
    RgGirlEyes,
    RgGirlHandOpen,
    RgGirlHandRing,
    RgBoyHandOpen,
    RgBoyHandRing,
    RgCallGroom,  // i = 1 eyes open, 2 closed
    RgCallBride,
    RgHaldiBride,  // i = 1 open, 2 closed, 3 painted
    RgHaldiGroom,  // i = 1 plain, 3 painted
    RgHands,
    RgHandDesign,  // i = design, j = 0 fresh, 1 red
    RgHandNails,
    RgLegs,
    RgLegHands,
    RgLegDesign,
    RgToeNails,  // i = 0 bare
    RgLegSkirt,
    RgLegBack,
    RgSpaBody,
    RgSpaFace,  // the bride's open eyes only; her face is in the body layer
    RgSpaHair,
    RgClosedEyes,  // the bride's closed eyelids, eyes 176 apart
    RgSpaDust,
    RgBlackDots,
    RgDarkPatch,  // i = 1 left, 2 right
    RgPimple,
    RgEyebrowHair,  // i = hair; j = 0 bride, 1 groom
    RgFaceMask,     // i = mask, j = 0 bride, 1 groom
    RgMenSpaBody,
    RgMenSpaEyes,
    RgMenSpaDust,
    RgMvBody,
    RgMvFace,
    RgMvEyes,
    RgMvShadow,
    RgMvLiner,
    RgMvLashes,
    RgMvLips,
    RgMvBlush,
    RgMvEarrings,
    RgMvBindi,
    RgMvHair,
    RgDress,
    RgGroomFace,
    RgGroomEyes,
    RgGroomPart,   // i = part 1..3, j = design
    RgNikahBride,  // i = 1 open, 2 closed
    RgNikahGroom,
    RgBaratGroup,
    RgBedCouple,
    RgBidaaiFamily,
    RgCarGirls,  // i = 1, 2
};

enum Effect {
    FxFlowerFallLoop,
    FxFlowerFallOnce,
    FxToolComplete,
    FxSteam,
    FxWater,
    FxDryer,
    FxYellowLight,
    FxPinkLight,
};

// Draws the picture of e onto cr, which covers w x h pixels with the origin
// at the top left.
void drawPicture(cairo_t* cr, const Entry& e);

}  // namespace assetgen
