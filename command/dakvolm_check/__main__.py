from dakvolm_check import run

run()
