/*
 * Passes the manager's name and source path to its callback-slot base.
 */
#include "runtime/KyCDialogBaseManager.h"

KyCDialogBaseManager::KyCDialogBaseManager()
    : CallbackSlotStandIn(L"KyCDialogBaseManager", "platform\\runtime\\kycdialogbasemanager") {}
