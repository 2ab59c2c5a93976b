#pragma once

class QFrame;

// The hairline between the rows of the guest-list tables.
QFrame *guestsDivider();
