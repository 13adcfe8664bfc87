#!/usr/bin/env python3
"""Writes the C++ of the data model from schema/ into the build tree."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from kygen.cli import main  # noqa: E402

if __name__ == "__main__":
    sys.exit(main())
