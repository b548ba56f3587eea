// The headers nearly every test program parses: compiled once for all of them.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "engines/interface/convert.h"
#include "engines/interface/recordset.h"
#include "engines/interface/vb_error.h"
