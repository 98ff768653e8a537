/* Resource numbers and the version of lookwise.exe and lookwise-cli.exe (read by the resource
   compiler too, so plain C preprocessor only). */
#ifndef LW_RESOURCE_IDS_H
#define LW_RESOURCE_IDS_H

#define LW_VERSION_MAJOR 1
#define LW_VERSION_MINOR 8
#define LW_VERSION_TEXT "1.8"

#define IDI_LOOKWISE 1 /* the program icon: window, taskbar, tray */
#define IDI_ROW_FILE 101 /* the result list's row icons */
#define IDI_ROW_FOLDER 102
#define IDI_ROW_KEY 103
#define IDI_ROW_VALUE 104

#endif
