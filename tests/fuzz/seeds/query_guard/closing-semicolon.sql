select region, units from sales where region <> 'a' order by units;  
