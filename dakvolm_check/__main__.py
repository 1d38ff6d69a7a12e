import sys

from dakvolm_check.command import main

sys.exit(main())
