// The dialog templates CONNECT, SETTING, ARRIVE, EMPTY, POPUP and ABOUT, and
// the ids of the controls that code refers to.
#pragma once

// SETTING
constexpr int IDC_HOST = 1000;
constexpr int IDC_USER = 1001;
constexpr int IDC_PORT = 1340;
constexpr int IDC_POLLINGTIME = 1100;
constexpr int IDC_SPOOL_JIS = 1337;
constexpr int IDC_SPOOL_SJIS = 1338;
constexpr int IDC_SPOOL_EUC = 1339;
constexpr int IDC_OFFLINE_CAPTION = 1321;
constexpr int IDC_ALWAYSONTOP = 1322;
constexpr int IDC_SECURITY_NONE = 1344;  // [Network] Security 0
constexpr int IDC_SECURITY_STLS = 1345;  // 1
constexpr int IDC_SECURITY_TLS = 1346;   // 2
constexpr int IDC_FASTCHECK = 1347;      // [Network] FastCheck
constexpr int IDC_AUTH_USER = 1348;      // [Network] Auth USER
constexpr int IDC_AUTH_PLAIN = 1349;     // PLAIN
constexpr int IDC_AUTH_XOAUTH2 = 1350;   // XOAUTH2
constexpr int IDC_AUTH_OAUTHBEARER = 1351;  // OAUTHBEARER
constexpr int IDC_PASSWORDCOMMAND = 1352;   // [Network] PasswordCommand

// ARRIVE
constexpr int IDC_ARRIVE_CAPTION = 1313;
constexpr int IDC_ARRIVE_ICONFILE = 1103;
constexpr int IDC_ARRIVE_BROWSE_ICON = 1104;
constexpr int IDC_ARRIVE_ANIMATION = 1101;
constexpr int IDC_ARRIVE_SPEED = 1102;
constexpr int IDC_MOVETOP = 1323;
constexpr int IDC_POPUP = 1107;
constexpr int IDC_SOUND = 1303;
constexpr int IDC_SOUNDFILE = 1113;
constexpr int IDC_BROWSE_SOUND = 1114;
constexpr int IDC_TEST_SOUND = 1304;
constexpr int IDC_NOTIFY = 1348;  // [Arrive] Notify

// EMPTY
constexpr int IDC_EMPTY_CAPTION = 1314;
constexpr int IDC_EMPTY_ICONFILE = 1315;
constexpr int IDC_EMPTY_BROWSE_ICON = 1316;
constexpr int IDC_EMPTY_ANIMATION = 1317;
constexpr int IDC_EMPTY_SPEED = 1318;

// POPUP; each radio group's ids run from its value 1 upwards.
constexpr int IDC_FIXED_POSITION = 1324;  // LocateMode 1
constexpr int IDC_LAST_POSITION = 1325;   // LocateMode 2
constexpr int IDC_BASE_TOPLEFT = 1333;    // BasePosition 1
constexpr int IDC_BASE_TOPRIGHT = 1334;
constexpr int IDC_BASE_BOTTOMLEFT = 1335;
constexpr int IDC_BASE_BOTTOMRIGHT = 1336;
constexpr int IDC_OFFSET_X = 1109;
constexpr int IDC_OFFSET_Y = 1110;
constexpr int IDC_FIXED_SIZE = 1327;  // SizeMode 1
constexpr int IDC_LAST_SIZE = 1328;   // SizeMode 2
constexpr int IDC_FIT_LIST = 1329;    // SizeMode 3
constexpr int IDC_WIDTH = 1111;
constexpr int IDC_HEIGHT = 1112;
constexpr int IDC_OPENTIME = 1108;
constexpr int IDC_CLOSENOMSG = 1342;
constexpr int IDC_CLOSEBUTTON = 1305;
constexpr int IDC_VSCROLLBAR = 1331;
constexpr int IDC_HSCROLLBAR = 1332;
constexpr int IDC_DONTMOVEOFF = 1341;
constexpr int IDC_FORMAT = 1330;
constexpr int IDC_FONT = 1307;
constexpr int IDC_WINDOWCOLOR = 1308;
constexpr int IDC_LISTFOREGROUND = 1309;
constexpr int IDC_LISTBACKGROUND = 1310;
// The two empty group boxes that only start radio groups; the dialog hides
// them when it opens, as a template item is always created visible.
constexpr int IDC_LOCATE_GROUP = 1390;
constexpr int IDC_SIZE_GROUP = 1391;

// CONNECT and ABOUT
constexpr int IDC_ANIMATION_ICON = 1302;
constexpr int IDC_PASSWORD = 1002;
constexpr int IDC_SAVEPASSWORD = 1343;
constexpr int IDC_ABOUT_NAME = 1200;
constexpr int IDC_ABOUT_VERSION = 1201;

// Registers the six templates with the window-system layer; start-up calls
// it before any dialog opens.
void RegisterDialogTemplates();
