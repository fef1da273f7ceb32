"""The one palette of the game's pictures: muted, dark, light from the upper left."""

OUTLINE = (22, 18, 28)
BLACK = (8, 6, 10)

SKIN = (236, 206, 188)
SKIN_SHADE = (200, 160, 150)
SKIN_DEEP = (160, 118, 114)
BLUSH = (222, 150, 150)
HAIR = (38, 30, 44)
HAIR_LIGHT = (74, 60, 84)
HAIR_SHINE = (104, 88, 116)
EYE = (44, 30, 40)
EYE_LIGHT = (110, 80, 92)
WHITE = (236, 232, 228)
MOUTH = (150, 84, 90)

# Day outfit: a dusty rose jumper over a navy skirt and dark tights.
DAY_TOP = (156, 112, 128)
DAY_TOP_SHADE = (118, 82, 100)
DAY_SKIRT = (56, 60, 90)
DAY_SKIRT_SHADE = (40, 42, 66)
TIGHTS = (50, 44, 58)
SHOES = (70, 50, 52)

# Night outfit: grey-blue pyjamas and an oatmeal cardigan over them.
PJ = (170, 180, 204)
PJ_SHADE = (128, 138, 168)
PJ_STRIPE = (146, 156, 186)
CARDIGAN = (170, 142, 104)
CARDIGAN_SHADE = (128, 104, 76)
SOCKS = (196, 190, 196)

BLOOD = (150, 18, 30)
BLOOD_DARK = (88, 8, 20)
BLOOD_LIGHT = (196, 40, 48)

# The monsters: near-black bodies with a cold violet sheen and red eyes.
BEAST = (16, 12, 20)
BEAST_MID = (36, 28, 42)
BEAST_EDGE = (62, 50, 72)
BEAST_EYE = (226, 48, 44)
BEAST_EYE_GLOW = (255, 150, 120)

ROT = (78, 84, 52)
ROT_DARK = (46, 50, 32)
ROT_LIGHT = (116, 120, 72)
FLESH = (122, 62, 70)
FLESH_DARK = (78, 34, 44)
FLESH_LIGHT = (160, 96, 100)

# Interface: dark slate windows with a pale lavender rim.
UI_DARK = (18, 16, 26)
UI_PAPER = (186, 180, 172, 246)
UI_RIM = (150, 140, 170)
UI_RIM_DARK = (72, 64, 92)
UI_TEXT = (226, 220, 232)
UI_ACCENT = (190, 70, 84)
UI_GLOW = (238, 200, 210)
